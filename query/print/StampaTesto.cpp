/*
 * Turns a query answer into pages of fixed-width text lines and prints them in two ways. The
 * generator collects pages and lines in memory, breaking pages and adding headings and footers as
 * lines arrive; closing the last page writes both tables to disk. The layout functions build the
 * "|" grid from column widths worked out beforehand, and add the totals line. The simple list
 * print reads the lines from the generator's memory, while the fast print reads them back from the
 * tables, so it needs the last page to have been closed first.
 */
#include "query/print/StampaTesto.h"

#include "platform/data/NumberText.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <stdexcept>

#include "framework/util/Cartelle.h"
#include "framework/util/Testo.h"
#include "platform/data/Dataset.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace rp = plat::report;
using plat::FieldType;

namespace {

const QStringList kCampiTestatT{QStringLiteral("NumeroPagina")};
// The order matters: rows are written in it, and the fast print picks the page number at index 0
// and the text at index 3.
const QStringList kCampiRigheT{QStringLiteral("NumeroPagina"), QStringLiteral("NumeroRiga"), QStringLiteral("TipoRiga"),
                               QStringLiteral("Descrizione")};
// Longest text kept for a line, one less than kLimiteRigaTesto, which also counts the closing bar.
constexpr int kLunghezzaDescrizione = 136;
constexpr int kRighePredefinite = 50;
constexpr int kRigheMinime = 8;   // heading 5, one line, footer 2

bool virgolaMobile(FieldType t) { return t == FieldType::Float || t == FieldType::Double; }

// The wrapped lines of a memo at width w, up to the last one with text.
QStringList righeMemo(const QString& testo, int w)
{
    QStringList righe;
    int inizio = 0;
    while (inizio < testo.length()) {
        QString r;
        // The return value is the number of characters consumed. A width of at least 1 and the
        // stop on zero or less keep the loop from running forever.
        const int n = EstraiRigaInBuffer(testo, r, inizio, std::max(1, w));
        if (n <= 0) break;
        righe << r;
        inizio += n;
    }
    while (!righe.isEmpty() && righe.last().trimmed().isEmpty()) righe.removeLast();
    return righe;
}

QString senzaACapo(QString s)
{
    // A line break inside a cell would split the grid line. Each character is replaced on its own,
    // so "a\r\nb" becomes "a", two spaces and "b".
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

int RighePerPaginaDa(const QString& impostazione)
{
    bool ok = false;
    const int n = impostazione.trimmed().toInt(&ok);
    // Text that is not a number gives 50, while a number that is too small is raised: "abc" gives
    // 50, "3" gives 8. There is no upper limit here.
    if (!ok) return kRighePredefinite;
    return std::max(n, kRigheMinime);
}

// ---- Tables and pages -------------------------------------------------------

TGenTabStForm::TGenTabStForm(const std::array<QString, 5>& intestazione, bool numeraPagine, const QString& ditta,
                             const QString& workDir, int righePerPagina)
    : Caption(QStringLiteral("Query Clienti - Ditta: ") + ditta),
      RighePerPagina(std::max(righePerPagina, kRigheMinime)), intestazione_(intestazione),
      numeraPagine_(numeraPagine), piede_(numeraPagine ? 2 : 0)
{
    // The two tables get separate folders, so each can be prepared and locked on its own.
    testatt_.Cartella = QDir(workDir).filePath(QStringLiteral("STAMPE/TEXT/TESTATT"));
    testatt_.NomeTabella = QStringLiteral("TESTATT.DB");
    righet_.Cartella = QDir(workDir).filePath(QStringLiteral("STAMPE/TEXT/RIGHET"));
    righet_.NomeTabella = QStringLiteral("RIGHET.DB");
    CreaTestatT();
    CreaRigheT();
    // Page 1 is opened by hand, and its five heading lines go through AggiungiRiga so that they
    // are counted. With at least 8 lines per page and a footer of 2, the limit is 6 or more and
    // the heading cannot cause a page break.
    AggiungiPagina();
    for (const QString& t : intestazione_) AggiungiRiga(t);
}

TGenTabStForm::~TGenTabStForm()
{
    // An exception must not leave a destructor, so a failed deletion is swallowed and both tables
    // are still closed below.
    try {
        EliminaTabellaLocale(testatt_, QStringLiteral("TESTATT.DB"));
        EliminaTabellaLocale(righet_, QStringLiteral("RIGHET.DB"));
    } catch (...) {
        // A copy that cannot be deleted now is reused or replaced next time.
    }
    testatt_.Chiudi();
    righet_.Chiudi();
}

void TGenTabStForm::prepara(TTabellaLocale& t, const QStringList& campi)
{
    // Makes the folder, then asks for the table's state. A table that exists and is free is taken
    // as it stands; in every other state it is created for exclusive use and opened, and a failure
    // of either ends the print with an exception.
    QDir().mkpath(t.Cartella);
    try {
        ImpostaDirectoryCorrente(t.Cartella);
    } catch (...) {
    }
    QString stato;
    StatoTabellaLocale(t, stato);
    if (stato != QLatin1String("Esiste Libera")) {
        t.Esclusiva = true;
        if (!t.Crea(campi) || !t.Apri())
            throw std::runtime_error(("Impossibile creare la tabella di stampa " + t.Percorso() +
                                      ": controllare la directory di lavoro").toStdString());
    }
}

void TGenTabStForm::CreaTestatT() { prepara(testatt_, kCampiTestatT); }
void TGenTabStForm::CreaRigheT() { prepara(righet_, kCampiRigheT); }

void TGenTabStForm::AggiungiPagina()
{
    // Only the page number moves on here. The line counter is the caller's to reset, as
    // AggiungiRiga does on a page break.
    ++pagina_;
    pagine_.push_back(pagina_);
}

void TGenTabStForm::AggiungiRiga(const QString& testo)
{
    if (righePagina_ >= RighePerPagina - piede_) {
        if (numeraPagine_ && righePagina_ == RighePerPagina - piede_) {
            righe_.push_back({pagina_, double(++righePagina_), intestazione_[4].left(kLunghezzaDescrizione)});
            righe_.push_back({pagina_, double(++righePagina_), QStringLiteral("Pagina N° ") + QString::number(pagina_)});
        }
        AggiungiPagina();
        righePagina_ = 0;
        // The heading is appended directly rather than through AggiungiRiga, so the page break
        // does not call itself.
        for (const QString& t : intestazione_) righe_.push_back({pagina_, double(++righePagina_), t.left(kLunghezzaDescrizione)});
    }
    righe_.push_back({pagina_, double(++righePagina_), testo.left(kLunghezzaDescrizione)});
}

void TGenTabStForm::scrivi(TTabellaLocale& t, const QStringList& campi, const QList<QStringList>& righe)
{
    if (!t.Scrivi(campi, righe))
        throw std::runtime_error(("Impossibile scrivere la tabella di stampa " + t.Percorso() +
                                  ": controllare lo spazio e i permessi della directory di lavoro").toStdString());
}

void TGenTabStForm::TerminaUltimaPagina()
{
    // The filler line is the fourth heading line with everything but the bars blanked, so the
    // column rules run down to the page's end: "|Nome|Data|" becomes bars with four spaces between
    // them.
    QString vuota = intestazione_[3];
    for (QChar& c : vuota)
        if (c != QLatin1Char('|')) c = QLatin1Char(' ');
    const int riempimento = RighePerPagina - righePagina_ - piede_;
    for (int i = 0; i < riempimento; ++i) righe_.push_back({pagina_, double(++righePagina_), vuota.left(kLunghezzaDescrizione)});
    // The footer takes two lines and is written only if both are free. A second call therefore
    // adds no lines to a finished page.
    if (numeraPagine_ && RighePerPagina - righePagina_ > 1) {
        righe_.push_back({pagina_, double(++righePagina_), intestazione_[4].left(kLunghezzaDescrizione)});
        righe_.push_back({pagina_, double(++righePagina_), QStringLiteral("Pagina N° ") + QString::number(pagina_)});
    }
    QList<QStringList> p, r;
    for (int n : pagine_) p << QStringList{QString::number(n)};
    // TipoRiga is left empty, but its place must be kept so that Descrizione stays the fourth
    // value.
    for (const TRigaT& x : righe_)
        r << QStringList{QString::number(x.NumeroPagina), QString::number(x.NumeroRiga), QString(), x.Descrizione};
    // Until this point the lines exist only in memory; a print that reads the tables finds them
    // only after this step.
    scrivi(testatt_, kCampiTestatT, p);
    scrivi(righet_, kCampiRigheT, r);
}

// ---- Line layout ------------------------------------------------------------

std::vector<int> LarghezzeTesto(const std::vector<TColonnaStampa>& colonne, bool vistaRecordSingolo,
                                int larghezzaDatoRecord)
{
    std::vector<int> w;
    w.reserve(colonne.size());
    for (size_t i = 0; i < colonne.size(); ++i) {
        const TColonnaStampa& c = colonne[i];
        const QString etichetta = c.Etichetta.isEmpty() ? c.Nome : c.Etichetta;
        // In the one-record view the column at index 1 holds the values, and its width is kept
        // between 45 and 100: 30 becomes 45 and 250 becomes 100. Other columns use their own
        // width.
        const int larghezza = vistaRecordSingolo && i == 1 ? std::clamp(larghezzaDatoRecord, 45, 100) : c.Larghezza;
        // The label's length is the lower limit, so an eight-letter label over a column of width 5
        // gives 8.
        w.push_back(std::max(int(etichetta.length()), larghezza));
    }
    return w;
}

void AggiungiCella(QString& riga, const QString& cella, int larghezza)
{
    // A cell that does not fit is cut so that the bar still closes the line. At 130 characters a
    // cell of 10 would need 141, so 6 characters are added and the bar lands on position 137. Once
    // 136 characters are used, further cells are dropped without a bar.
    const QString c = RiempiDestra(cella, larghezza);
    if (riga.length() + c.length() + 1 <= kLimiteRigaTesto) {
        riga += c;
    } else {
        const int resto = kLunghezzaDescrizione - int(riga.length());
        if (resto <= 0) return;
        riga += c.left(resto);
    }
    riga += QLatin1Char('|');
}

QString LineaNomiColonne(const std::vector<TColonnaStampa>& colonne, const std::vector<int>& larghezze)
{
    QString r = QStringLiteral("|");
    // The widths are indexed like the columns, hidden ones included, so both lists must have the
    // same length and order.
    for (size_t i = 0; i < colonne.size(); ++i)
        if (colonne[i].Visibile) AggiungiCella(r, colonne[i].Nome.left(larghezze[i]), larghezze[i]);
    return r;
}

void AggiungiRigheRisposta(TGenTabStForm& gen, plat::Dataset& dati, const std::vector<TColonnaStampa>& colonne,
                           const std::vector<int>& larghezze, TStatoStampa& stato, bool vistaRecordSingolo)
{
    stato.TotaliPresenti = CalcolaTotaliPresenti(colonne, vistaRecordSingolo);
    if (stato.TotaliPresenti) stato.TotaliColonna.fill(0);
    // Needed here only for its length, which sets the length of the dashes above the totals.
    const QString nomi = LineaNomiColonne(colonne, larghezze);
    const int n = std::min(dati.fieldCount(), int(colonne.size()));
    dati.disableControls();
    const int posizione = dati.recNo();
    auto ripristina = [&] {
        // Runs on both the normal and the failing way out, so the caller's row and the enabled
        // controls come back either way.
        if (posizione >= 0 && posizione < dati.recordCount()) dati.moveTo(posizione);
        dati.enableControls();
    };
    try {
        dati.fetchAll();
        for (dati.first(); !dati.eof() && !dati.isEmpty(); dati.next()) {
            // The memo texts wrapped at their widths, when printed in full.
            std::vector<QStringList> memo(static_cast<size_t>(n));
            // A record takes as many lines as its longest wrapped memo, and at least one even when
            // every memo is empty.
            int righeRecord = 1;
            if (stato.MemoEstesi)
                for (int i = 0; i < n; ++i)
                    if (colonne[size_t(i)].Visibile && ETipoMemo(colonne[size_t(i)].Tipo)) {
                        memo[size_t(i)] = righeMemo(dati.field(i)->asString(), larghezze[size_t(i)]);
                        righeRecord = std::max(righeRecord, int(memo[size_t(i)].size()));
                    }
            QString riga = QStringLiteral("|");
            for (int i = 0; i < n; ++i) {
                const TColonnaStampa& c = colonne[size_t(i)];
                if (!c.Visibile) continue;
                const int w = larghezze[size_t(i)];
                plat::Field* f = dati.field(i);
                // Floating-point columns with grouping 1 or 2 are formatted and padded on the
                // left, so their digits line up at the right edge. Other values are made into a
                // single line and cut to the width.
                QString cella;
                if (virgolaMobile(c.Tipo) && c.Raggruppamento == 1)
                    cella = RiempiSinistra(FormattaDueDecimali(f->asFloat()), w);
                else if (virgolaMobile(c.Tipo) && c.Raggruppamento == 2)
                    cella = RiempiSinistra(FormattaIntero(f->asFloat()), w);
                else if (stato.MemoEstesi && ETipoMemo(c.Tipo))
                    cella = memo[size_t(i)].value(0);
                else
                    cella = senzaACapo(f->asString()).left(w);
                AggiungiCella(riga, cella, w);
            }
            // The sum takes the field's value rather than the formatted cell, so rounding for
            // display does not build up. Null values and hidden columns are skipped.
            if (stato.TotaliPresenti)
                for (int i = 0; i < n && i < 256; ++i) {
                    const TColonnaStampa& c = colonne[size_t(i)];
                    if (c.Visibile && c.Totali && plat::isNumericType(c.Tipo) && !dati.field(i)->isNull())
                        stato.TotaliColonna[size_t(i)] += dati.field(i)->asFloat();
                }
            gen.AggiungiRiga(riga);
            // The remaining memo lines follow as lines of their own. With memos of 3 and 1 lines,
            // two more lines are added, and the shorter memo and the other columns are blank in
            // them.
            for (int j = 1; j < righeRecord; ++j) {
                QString altra = QStringLiteral("|");
                for (int i = 0; i < n; ++i) {
                    const TColonnaStampa& c = colonne[size_t(i)];
                    if (!c.Visibile) continue;
                    AggiungiCella(altra, ETipoMemo(c.Tipo) ? memo[size_t(i)].value(j) : QString(), larghezze[size_t(i)]);
                }
                gen.AggiungiRiga(altra);
            }
        }
        if (stato.TotaliPresenti) {
            gen.AggiungiRiga(QString(nomi.length(), QLatin1Char('-')));
            QString totali = QStringLiteral("|");
            for (int i = 0; i < n; ++i) {
                const TColonnaStampa& c = colonne[size_t(i)];
                if (!c.Visibile) continue;
                const int w = larghezze[size_t(i)];
                // Columns from index 256 on have no running sum, and the check keeps the read
                // inside the array.
                const double t = i < 256 ? double(stato.TotaliColonna[size_t(i)]) : 0;
                QString cella;
                if (virgolaMobile(c.Tipo) && c.Raggruppamento == 1) cella = RiempiSinistra(FormattaDueDecimali(t), w);
                else if (virgolaMobile(c.Tipo) && c.Raggruppamento == 2) cella = RiempiSinistra(FormattaIntero(t), w);
                else cella = FormattaIntero(t).left(w);
                AggiungiCella(totali, cella, w);
            }
            gen.AggiungiRiga(totali);
        }
        // Closing writes the tables and can throw, so it stays inside the try block and the
        // dataset is still put back.
        gen.TerminaUltimaPagina();
    } catch (...) {
        ripristina();
        throw;
    }
    ripristina();
}

// ---- Simple list print --------------------------------------------------------

void TStampaLSTStandard::DefineVars1(rp::ReportJob& job)
{
    job.defineVariable(QStringLiteral("NumeroPagina"), QString::number(pagina_), rp::TypeNumber);
}

void TStampaLSTStandard::DefineFields1(rp::ReportJob& job)
{
    // Stands in when there is no current line, so the fields can be defined even for a generator
    // without lines.
    const TRigaT vuota;
    const TRigaT& r = riga_ ? *riga_ : vuota;
    job.defineField(QStringLiteral("NumeroPagina"), QString::number(r.NumeroPagina), rp::TypeNumber);
    job.defineField(QStringLiteral("NumeroRiga"), QString::number(r.NumeroRiga), rp::TypeNumber);
    job.defineField(QStringLiteral("TipoRiga"), QString(), rp::TypeNumber);
    job.defineField(QStringLiteral("Descrizione"), r.Descrizione, rp::TypeText);
}

bool TStampaLSTStandard::StampaReportLSTStandard(int modo, const QString& progetto)
{
    rp::ReportJob job(finestra_);
    // The first page and line are defined before the project is opened, so the job already knows
    // the names and types of its fields.
    pagina_ = tab_.Pagine().empty() ? 0 : tab_.Pagine().front();
    riga_ = tab_.Righe().empty() ? nullptr : &tab_.Righe().front();
    DefineVars1(job);
    DefineFields1(job);
    if (!AvviaStampaLista(job, finestra_, progetto, modo)) return false;
    const auto& righe = tab_.Righe();
    for (int p : tab_.Pagine()) {
        pagina_ = p;
        DefineVars1(job);
        job.print();
        // Lines are picked by page number, so the whole list is scanned once for every page.
        for (const TRigaT& r : righe) {
            if (r.NumeroPagina != p) continue;
            // Points into the generator's own list, so no lines may be added to it during the
            // print.
            riga_ = &r;
            DefineFields1(job);
            while (job.printFields() == rp::AnswerRepeat) job.print();
        }
    }
    while (job.printFieldsEnd() == rp::AnswerRepeat) {}
    riga_ = nullptr;
    return job.end() == 0;
}

// ---- Fast text print ----------------------------------------------------------

void CreaReportTesto(const QString& percorso)
{
    TOpzioniProgetto o;
    // A fixed-pitch font keeps the bars of successive lines under each other. Page numbering is
    // off because the text lines already bring their own footer when it is wanted.
    o.Font.Nome = QStringLiteral("Courier New");
    o.Font.Dimensione = 8;
    o.NumeraPagine = false;
    CreaFileLSTStandard(percorso, o);
}

bool StampaTestoVeloce(QWidget* finestra, const QString& report, const QString& tabellaPagine,
                       const QString& tabellaRighe)
{
    rp::ReportJob job(finestra);
    // The file is tested first, so the job is not begun for a report that is not there. Both
    // failures show the same message.
    if (!QFileInfo(report).isFile() ||
        job.begin(report, rp::ProjectList, rp::DestPreview, QStringLiteral("STAMPA QUERY")) != 0) {
        plat::messageDlg(QStringLiteral("ATTENZIONE: directory bin errata o CRW non inizializzato"), plat::MsgType::Warning,
                         plat::mbOK);
        return false;
    }
    auto leggi = [](const QString& percorso, QList<QStringList>& righe) {
        QStringList campi;
        // The path is split into folder and file name because a local table is opened by these two
        // parts.
        TTabellaLocale t(QFileInfo(percorso).absolutePath(), QFileInfo(percorso).fileName());
        return t.Leggi(campi, righe);
    };
    QList<QStringList> pagine, righe;
    if (!leggi(tabellaPagine, pagine) || !leggi(tabellaRighe, righe)) {
        plat::messageDlg(QStringLiteral("Attenzione: tabelle di stampa non leggibili in ") + QFileInfo(tabellaRighe).absolutePath(),
                         plat::MsgType::Warning, plat::mbOK);
        // The job was begun successfully, so it has to be ended before leaving.
        job.end();
        return false;
    }
    for (const QStringList& pg : pagine) {
        const QString p = pg.value(0);
        job.defineVariable(QStringLiteral("NumeroPagina"), p, rp::TypeNumber);
        job.print();
        for (const QStringList& r : righe) {
            // Page numbers are compared as text, just as both tables hold them. A row that is too
            // short gives an empty string instead of an invalid access.
            if (r.value(0) != p) continue;
            job.defineField(QStringLiteral("Descrizione"), r.value(3), rp::TypeText);
            while (job.printFields() == rp::AnswerRepeat) job.print();
        }
    }
    while (job.printFieldsEnd() == rp::AnswerRepeat) {}
    return job.end() == 0;
}

} // namespace warf
