// A month of transport notes archived as PDF: 1,000 notes of 5 to 35 rows
// each through the PDF-only archive of the note's print (GeneraPDFDDT_F2)
// with the archive organised by date, through the report library stand-in.
// Per note: the fill of the print session, the library call, the archive
// step (path and records) and the deletion of the session; beside them, in
// the same run, the floors: a plain fetch of the note's rows plus prepared
// inserts of as many print lines (fill, for information), the session's
// header rows, lines and blank lines with the reads they need (the fill's
// goal), a plain delete of those lines (deletion) and, for the library call, the report engine rendering the
// same session with the note's layout on the open attachment (for
// information) and with the attachments each call needs (the goal). The
// archive step of the last notes is set beside the first notes' (the
// records must not slow down as the archive grows).
//
// Usage: bench_archivio_ddt [notes] (default 1000).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/RenderingSessione.h"
#include "bench/printing/RiscritturaSessione.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/TabXDati.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/print/Kwel.h"
#include "platform/format/Format.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/notes/StDDTForm.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;
using bench_stampa::RigheSessione;
using bench_stampa::RiscriviSessione;

namespace {

struct Tempi {
    double riempimento = 0, libreria = 0, archivio = 0, eliminazione = 0;
    double pavRiempimento = 0, pavEliminazione = 0, pavLibreria = 0, pavAttacchi = 0;
    // The session the fill wrote, read back while the library had it.
    RigheScritte testate, righe;
};

// The least the fill of one note's session needs, as the print's filler
// has it: the session code drawn, the note's header joined to what it names
// (here its customer) by one statement, its rows joined to their VAT code,
// article, stock row of the warehouse, article extra data and customer's
// description by one statement, and the session's rows the fill wrote
// (a header row per page with its totals, the lines and the blank lines)
// written again by one prepared INSERT per table, in one transaction on
// the session's terms, committed. Every statement is prepared once in
// `preparate`, for all the notes, as the fill keeps its own. The rows are
// deleted outside the time.
double RiempimentoIntero(plat::Database& db, warf::TIstruzioniPerTesto& preparate, qint64 id, const RigheScritte& testate,
                         const RigheScritte& righe)
{
    const auto r = RiscriviSessione(
        db, preparate, id,
        {QStringLiteral("SELECT T.*, C.PI, C.CF, C.PIESTERA, C.RAGSOC, C.INDIRIZZO, C.NUMEROCIVICO, C.CAP, C.CITTA, "
                        "C.PROVINCIA, C.NAZIONE, C.NOTE, C.TELEFONO1, C.FAX, C.EMAIL, C.CLASSIFICAZIONE1, C.ALTROSOGGETTO "
                        "FROM DDT T LEFT JOIN CLIENTI C ON C.CODICE = T.CODICECLIENTE WHERE T.ID = :ID"),
         QStringLiteral("SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.CODICEARTICOLOCLIFOR, R.DESCRIZIONE, R.UDM, "
                        "R.QUANTITAINCIFRE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.IMPORTO, R.CODIVA, R.NOTE, "
                        "B.ALIQUOTA, C.CODICE2, D.UBICAZIONE, R.SERIALE, R.DATASCADENZA, R.NRIGA, R.GRUPPO, E.INFO7, "
                        "AC.DESCRIZIONE1 FROM RIGHEDDT R JOIN DDT T ON T.ID = R.CODICEDOCUMENTO "
                        "LEFT JOIN CODIVA B ON B.CODICE = R.CODIVA "
                        "LEFT JOIN ANAMAG C ON C.CODICE = R.CODICEARTICOLO AND C.ESTENSIONE IS NOT DISTINCT FROM R.ESTENSIONECODICE "
                        "LEFT JOIN PROGMAG D ON D.CODICE = R.CODICEARTICOLO AND D.ESTENSIONE IS NOT DISTINCT FROM "
                        "R.ESTENSIONECODICE AND D.MAGAZZINO = 1 AND D.IDAPERTURA = 0 "
                        "LEFT JOIN ANAMAG2 E ON E.ID = C.ID "
                        "LEFT JOIN ANAMAGCLIENTI AC ON AC.CODICE = R.CODICEARTICOLO AND AC.CLIENTE = T.CODICECLIENTE "
                        "WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA")},
        {{"ST_DDT_T", &testate}, {"ST_DDT_R", &righe}});
    const qint64 codice = r.Codice;
    const double ms = r.Ms;
    plat::Transaction pulizia(&db);
    pulizia.start();
    for (const char* tabella : {"ST_DDT_T", "ST_DDT_R"}) {
        plat::Statement d(&db, &pulizia);
        d.setSql(QStringLiteral("DELETE FROM %1 WHERE CODICESESSIONE = %2").arg(QLatin1String(tabella)).arg(codice));
        d.execute();
    }
    pulizia.commit();
    return ms;
}

// The note's print with each step timed.
class StampaMisurata : public warf::TStDDTForm {
public:
    StampaMisurata(qint64 id, warf::TDataModuleLert* dm, Tempi& t) : TStDDTForm(nullptr, false, QString::number(id), dm), t_(t) {}
    QElapsedTimer dopoArchivio;

protected:
    bool PopolaTabelle() override
    {
        QElapsedTimer c;
        c.start();
        const bool ok = TStDDTForm::PopolaTabelle();
        t_.riempimento = millisecondi(c);
        return ok;
    }
    QString PercorsoPDFStorico(warf::TAzioneStampa a) override
    {
        QElapsedTimer c;
        c.start();
        const QString p = TStDDTForm::PercorsoPDFStorico(a);
        t_.archivio = millisecondi(c);
        return p;
    }
    void EsitoArchivio(bool scritto) override
    {
        TStDDTForm::EsitoArchivio(scritto);
        dopoArchivio.start();
    }

private:
    Tempi& t_;
};

// The note's rows read on the open attachment and rendered with its layout.
double RenderingSessione(plat::Database& db, const QString& sessione, const QString& pdf, const QString& modello)
{
    return bench_stampa::RenderingSessione(db, QStringLiteral("ST_DDT_R"), sessione, pdf, QStringLiteral("Stampa DDT"),
                                           QString(), modello);
}

// The least a library call needs (bench/printing/RenderingSessione.h), on
// the note's print tables.
double AttacchiERendering(const plat::Database& utenti, const plat::Database& ditta, int utente, const QString& sessione,
                          const QString& pdf, const QString& modello)
{
    return bench_stampa::AttacchiERendering(utenti, ditta, utente, QStringLiteral("ST_DDT_R"), QStringLiteral("ST_DDT_T"),
                                            sessione, pdf, QStringLiteral("Stampa DDT"), modello);
}

QString valoreRichiesta(const QString& testo, const QString& tag) { return bench_stampa::ValoreRichiesta(testo, tag); }

double mediaDi(const std::vector<double>& v, size_t da, size_t a)
{
    std::vector<double> w(v.begin() + long(da), v.begin() + long(a));
    std::sort(w.begin(), w.end());
    return w.empty() ? 0 : w[w.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_archivio_ddt");
    const int note = argc > 1 ? std::max(20, atoi(argv[1])) : 1000;
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    QFile::copy(bin + QStringLiteral("/Kwel.so"), a.inst.programFolder() + QStringLiteral("Kwel.so"));
    testing_support::TempFolder archivio, floor;
    // The note's print layout: a list of its rows.
    if (!misure_documenti::ModelloRighe(a, QStringLiteral("DDT.LST"), QStringLiteral("Documento di trasporto"),
                                        {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("Articolo"), 30, 0},
                                         {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), 60, 0},
                                         {QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("Q.tà"), 15, 2, 2}}))
        b.Fallito(QStringLiteral("the print layout could not be written"));

    // The month: notes spread over January 2025, 5 to 35 rows each.
    a.sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (1, '%1')").arg(archivio.path()));
    for (const auto& [k, v] : {std::pair{"AbilitaGenPDFDDT", "1"}, std::pair{"IDPercorsoPDFDDT", "1"},
                               std::pair{"OrganizzazionePDFDDT", "1"}, std::pair{"OffsetPDFDDT", "100000"}})
        a.impostazione(QString::fromLatin1(k), QString::fromLatin1(v));
    std::vector<qint64> id;
    std::vector<int> righe;
    for (int i = 0; i < note; ++i) {
        const qint64 n = a.nota(false, QString::number(i + 1), QDate(2025, 1, 1 + i % 31));
        const int r = 5 + (i * 7) % 31;
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                             "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'ART1', "
                             "'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22); I = I + 1; END END")
                  .arg(r)
                  .arg(n));
        id.push_back(n);
        righe.push_back(r);
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");

    Tempi t;
    // The library's call and its least work alternate which comes first
    // from one note to the next.
    int chiamate = 0;
    warf::InvioStampaSostituibile() = [&](int utente, const QString& testo) {
        const QString s = valoreRichiesta(testo, QStringLiteral("CodiceSessione"));
        // The layout the request names, under the program folder.
        QString modello = valoreRichiesta(testo, QStringLiteral("NomeReport"));
        if (QFileInfo(modello).isRelative()) modello = plat::programFolder() + modello;
        auto attacchi = [&] {
            t.pavAttacchi = AttacchiERendering((*slot)->IBDatabaseUser, db, utente, s,
                                               floor.file(QStringLiteral("pavimento.pdf")), modello);
        };
        const warf::TEsitoKwel e = bench_stampa::ChiamataEPavimento(chiamate, utente, testo, t.libreria, attacchi);
        bool numero = false;
        const qint64 codice = s.toLongLong(&numero);
        if (numero) {
            t.testate = RigheSessione(db, "ST_DDT_T", codice, "NPAGINA");
            t.righe = RigheSessione(db, "ST_DDT_R", codice, "NPAGINA, NRIGA");
        }
        t.pavLibreria = RenderingSessione(db, s, floor.file(QStringLiteral("pavimento.pdf")), modello);
        return e;
    };

    std::vector<double> riempimento, libreria, archivi, eliminazione, pavR, pavE, pavL, pavA, pavI;
    warf::TIstruzioniPerTesto preparateIntero;   // the whole session's floor, its statements for every note
    int fallite = 0;
    for (int i = 0; i < note; ++i) {
        t = Tempi{};
        StampaMisurata f(id[size_t(i)], &dm, t);
        const bool ok = f.GeneraPDFDDT_F2();
        t.eliminazione = f.dopoArchivio.isValid() ? millisecondi(f.dopoArchivio) : 0;
        if (!ok) ++fallite;
        // The floors of this note, under a session code of their own, as
        // each print takes a new one: lines deleted under one code would
        // leave the next deletion their index entries to step over.
        double cancellazione = 0;
        const QString sessionePavimento = QString::number(-1 - i);
        const double letturaEInserimenti = LetturaEInserimenti(
            db, QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"), id[size_t(i)],
            QStringLiteral("INSERT INTO ST_DDT_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (") + sessionePavimento +
                QStringLiteral(", 1, :N, :C, 'Riga numero', 'PZ', 2, 10.5, 21, 22)"),
            righe[size_t(i)], [&] {
                QElapsedTimer c;
                c.start();
                plat::Transaction tr(&db);
                tr.start();
                plat::Statement s(&db, &tr);
                s.setSql(QStringLiteral("DELETE FROM ST_DDT_R WHERE CODICESESSIONE = ") + sessionePavimento);
                s.execute();
                tr.commit();
                cancellazione = millisecondi(c);
            });
        if (t.testate.Valori.empty() || t.righe.Valori.size() < size_t(righe[size_t(i)]))
            b.Fallito("bench_archivio_ddt_riempimento_intera",
                      QStringLiteral("note %1: the session held %2 header rows and %3 lines for %4 rows")
                          .arg(i + 1)
                          .arg(t.testate.Valori.size())
                          .arg(t.righe.Valori.size())
                          .arg(righe[size_t(i)]));
        pavI.push_back(RiempimentoIntero(db, preparateIntero, id[size_t(i)], t.testate, t.righe));
        riempimento.push_back(t.riempimento);
        libreria.push_back(t.libreria);
        archivi.push_back(t.archivio);
        eliminazione.push_back(t.eliminazione);
        pavR.push_back(letturaEInserimenti);
        pavE.push_back(cancellazione);
        pavL.push_back(t.pavLibreria);
        pavA.push_back(t.pavAttacchi);
    }
    auto somma = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v) s += x;
        return s;
    };
    const size_t n = riempimento.size();
    const size_t gruppo = std::max<size_t>(1, n / 50);
    const double primi = mediaDi(archivi, 0, gruppo), ultimi = mediaDi(archivi, n - gruppo, n);
    b.Controlla("bench_archivio_ddt", 0);
    const int archiviati = a.val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")).toInt();
    if (fallite > 0 || archiviati != note)
        b.Fallito("bench_archivio_ddt", QStringLiteral("%1 PDF archived of %2, %3 failed").arg(archiviati).arg(note).arg(fallite));
    // Each note's floors run beside its own work: the figure is the median
    // of the notes' own ratios, the ratio of the sums beside it.
    auto sommate = [&](const char* nome, const std::vector<double>& lavoro, const std::vector<double>& pavimento) {
        banco::Banco::Dettaglio("%s: the sums over the %d notes, work %.1f ms, floor %.1f ms, their ratio %.2f", nome,
                                int(lavoro.size()), somma(lavoro), somma(pavimento),
                                somma(pavimento) > 0 ? somma(lavoro) / somma(pavimento) : 0.0);
    };
    // The session holds more than the note's rows: a header row per page
    // and the blank lines of the last page, with the totals. The rows alone
    // stay for information; the goal holds against the whole session's
    // least work.
    b.Pavimento("bench_archivio_ddt_riempimento",
                "per note, its rows read by one statement and as many print lines by one prepared INSERT, one transaction");
    sommate("bench_archivio_ddt_riempimento", riempimento, pavR);
    b.Informazione("bench_archivio_ddt_riempimento", riempimento, pavR);
    b.Pavimento("bench_archivio_ddt_riempimento_intera",
                "per note, the session code drawn, the header joined to its customer and the rows joined to their VAT code, "
                "article, stock row, extra data and customer's description by one statement each, and the session's header "
                "rows, lines and blank lines by one prepared INSERT per table, one transaction");
    sommate("bench_archivio_ddt_riempimento_intera", riempimento, pavI);
    b.Rapporto("bench_archivio_ddt_riempimento_intera", riempimento, pavI, 3);
    b.Pavimento("bench_archivio_ddt_eliminazione", "per note, one DELETE of its print lines");
    sommate("bench_archivio_ddt_eliminazione", eliminazione, pavE);
    b.Rapporto("bench_archivio_ddt_eliminazione", eliminazione, pavE, 3);
    // The library is given only the user number and the request, and is
    // loaded and freed for each call: each call finds the user's archive in
    // the user database and attaches it. Rendering on the caller's open
    // attachment stays for information; the goal holds against the least
    // work with those attachments.
    for (const auto& [nome, v] : {std::pair{"bench_archivio_ddt_libreria", &pavL}, std::pair{"bench_archivio_ddt_libreria_attacchi", &pavA}})
        if (std::find(v->begin(), v->end(), 0.0) != v->end())
            b.Fallito(nome, QStringLiteral("the floor found no archive of the user or could not read the note's layout"));
    b.Pavimento("bench_archivio_ddt_libreria",
                "the report engine rendering the same session with the note's layout, on the caller's open attachment");
    sommate("bench_archivio_ddt_libreria", libreria, pavL);
    b.Informazione("bench_archivio_ddt_libreria", libreria, pavL);
    b.Pavimento("bench_archivio_ddt_libreria_attacchi",
                "per note, the user database attached and the user's archive read by one statement, the archive attached, "
                "the session's headers and rows read there and rendered with the note's layout, both detached");
    sommate("bench_archivio_ddt_libreria_attacchi", libreria, pavA);
    b.Rapporto("bench_archivio_ddt_libreria_attacchi", libreria, pavA, 1.5);
    b.Pavimento("bench_archivio_ddt_passo", "the archive step of the first notes, beside that of the last ones");
    b.Rapporto("bench_archivio_ddt_passo", ultimi, primi, 1.5);
    preparateIntero.clear();
    a.TearDown();
    return 0;
}
