// Invoices archived as PDF without printing: 500 sales invoices of 20 rows
// each through the invoice print's PDF-only archive (GeneraSoloPDFStorico)
// with the report library stand-in. Per invoice: the dialog's set-up (its
// settings, header, line, type, printers and print tables), the fill of the
// print session and the library call; beside them, in the same run, the
// floors: the plain reads of the set-up and the fill (the header, its line
// and type, the rows) plus the prepared inserts of as many print lines and
// one header row (set-up and fill), and for the library call the report
// engine rendering the same session with the invoice's layout alone (INFO)
// and the least the call needs, given only the user and the request: the
// user database and the company archive attached, the session read and
// rendered, both detached (`_attacchi`, the goal).
//
// Usage: bench_solo_pdf_fatture [invoices] [rows] (default 500, 20).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/ArchivioStampaFatture.h"
#include "bench/printing/RenderingSessione.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/print/Kwel.h"
#include "platform/format/Format.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportLayout.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;
namespace rp = plat::report;

namespace {

struct Tempi {
    double impostazione = 0, riempimento = 0, libreria = 0, pavLibreria = 0, pavAttacchi = 0;
};

// The invoice's print with its fill timed.
class StampaMisurata : public warf::TStFattureForm {
public:
    StampaMisurata(qint64 id, warf::TDataModuleLert* dm, Tempi& t) : TStFattureForm(nullptr, false, QString::number(id), dm), t_(t) {}
    bool PopolaTabelle() override
    {
        QElapsedTimer c;
        c.start();
        const bool ok = TStFattureForm::PopolaTabelle();
        t_.riempimento = millisecondi(c);
        return ok;
    }

private:
    Tempi& t_;
};

// The invoice's rows read on the open attachment and rendered with its
// layout.
double RenderingSessione(plat::Database& db, const QString& sessione, const QString& pdf, const QString& modello)
{
    return bench_stampa::RenderingSessione(db, QStringLiteral("ST_FT_R"), sessione, pdf, QStringLiteral("Stampa fatture"),
                                           QString(), modello);
}

double somma(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v) s += x;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_solo_pdf_fatture");
    const int fatture = argc > 1 ? std::max(10, atoi(argv[1])) : 500;
    const int righe = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    if (!QFile::copy(bin + QStringLiteral("/Kwel.so"), a.inst.programFolder() + QStringLiteral("Kwel.so"))) {
        b.Fallito(QStringLiteral("the print library is missing: ") + bin + QStringLiteral("/Kwel.so"));
    }
    testing_support::TempFolder archivio, pavimento;
    bench_stampa::PreparaStampaFatture(a);
    // The invoice's print layout: a list of its rows.
    if (!misure_documenti::ModelloRighe(a, QStringLiteral("DOC.LST"), QStringLiteral("Fattura"),
                                        {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("Articolo"), 30, 0},
                                         {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), 60, 0}}))
        b.Fallito(QStringLiteral("the print layout could not be written"));
    // The company's own instalments; the archive by party.
    a.impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    a.sql(QStringLiteral("INSERT INTO PERCORSIBASE (ID, PERCORSO) VALUES (1, '%1')").arg(archivio.path()));
    a.impostazione(QStringLiteral("AbilitaGenPDFFT"), QStringLiteral("1"));
    a.impostazione(QStringLiteral("IDPercorsoPDFFT"), QStringLiteral("1"));
    a.impostazione(QStringLiteral("OffsetPDFFT"), QStringLiteral("100000"));

    std::vector<qint64> id;
    for (int i = 0; i < fatture; ++i) {
        const qint64 n = a.testataFattura(false, QString::number(i + 1), QDate(2025, 1 + i % 12, 1 + i % 28));
        RigheFatturaNumerate(a, n, righe);
        id.push_back(n);
    }

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();

    Tempi t;
    // The library's call and its least work alternate which comes first
    // from one invoice to the next.
    int chiamate = 0;
    warf::InvioStampaSostituibile() = [&](int utente, const QString& testo) {
        const QString s = bench_stampa::ValoreRichiesta(testo, QStringLiteral("CodiceSessione"));
        // The layout the request names, under the program folder.
        QString modello = bench_stampa::ValoreRichiesta(testo, QStringLiteral("NomeReport"));
        if (QFileInfo(modello).isRelative()) modello = plat::programFolder() + modello;
        auto attacchi = [&] {
            t.pavAttacchi = bench_stampa::AttacchiERendering((*slot)->IBDatabaseUser, db, utente, QStringLiteral("ST_FT_R"),
                                                             QStringLiteral("ST_FT_T"), s,
                                                             pavimento.file(QStringLiteral("pavimento.pdf")),
                                                             QStringLiteral("Stampa fatture"), modello);
        };
        const warf::TEsitoKwel e = bench_stampa::ChiamataEPavimento(chiamate, utente, testo, t.libreria, attacchi);
        t.pavLibreria = RenderingSessione(db, s, pavimento.file(QStringLiteral("pavimento.pdf")), modello);
        return e;
    };

    // The print lines as the fill writes them: every column of the table
    // bound, the article columns set; one header row.
    auto inserimento = [](const warf::TableDecl& tabella) {
        const QStringList colonne = warf::ColonneTabella(tabella);
        QStringList segnaposto;
        for (const QString& c : colonne) segnaposto << QLatin1Char(':') + c;
        return std::pair{colonne, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabella.name, colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")))};
    };
    const auto [colonneR, insR] = inserimento(warf::TabellaStFTRighe());
    const auto [colonneT, insT] = inserimento(warf::TabellaStFTTestate());
    auto pavimentoInserimenti = [&, &colonneR = colonneR, &insR = insR, &colonneT = colonneT, &insT = insT] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer c;
        c.start();
        plat::Statement st(&db, &tr);
        st.setSql(insR);
        st.prepare();
        for (int i = 1; i <= righe; ++i) {
            for (const QString& k : colonneR) st.setParam(k, QVariant());
            st.setParam(QStringLiteral("CODICESESSIONE"), -1);
            st.setParam(QStringLiteral("NPAGINA"), 1);
            st.setParam(QStringLiteral("NRIGA"), i);
            st.setParam(QStringLiteral("ID"), i);
            st.setParam(QStringLiteral("TIPORIGA"), 0);
            st.setParam(QStringLiteral("CODICEARTICOLO"), QStringLiteral("ART1"));
            st.setParam(QStringLiteral("DESCRIZIONE"), QStringLiteral("Riga numero %1").arg(i));
            st.setParam(QStringLiteral("UDM"), QStringLiteral("PZ"));
            st.setParam(QStringLiteral("QUANTITA"), 2);
            st.setParam(QStringLiteral("PREZZOUNITARIO"), 10.5);
            st.setParam(QStringLiteral("IMPORTO"), 21);
            st.setParam(QStringLiteral("CODIVA"), 22);
            st.execQuery();
            st.close();
        }
        plat::Statement sh(&db, &tr);
        sh.setSql(insT);
        for (const QString& k : colonneT) sh.setParam(k, QVariant());
        sh.setParam(QStringLiteral("CODICESESSIONE"), -1);
        sh.setParam(QStringLiteral("NPAGINA"), 1);
        sh.execute();
        tr.commit();
        const double ms = millisecondi(c);
        a.sql(QStringLiteral("DELETE FROM ST_FT_R WHERE CODICESESSIONE = -1"));
        a.sql(QStringLiteral("DELETE FROM ST_FT_T WHERE CODICESESSIONE = -1"));
        return ms;
    };
    auto letturaRiga = [&](const QString& sql, const QVariant& chiave) {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer c;
        c.start();
        plat::Statement s(&db, &tr);
        s.setSql(sql);
        s.setParam(QStringLiteral("K"), chiave);
        s.execQuery();
        while (!s.eof()) s.next();
        s.close();
        const double ms = millisecondi(c);
        tr.commit();
        return ms;
    };

    std::vector<double> impostazione, riempimento, libreria, pavIR, pavL, pavA;
    int fallite = 0;
    for (int i = 0; i < fatture; ++i) {
        t = Tempi{};
        QElapsedTimer c;
        c.start();
        StampaMisurata f(id[size_t(i)], &dm, t);
        t.impostazione = millisecondi(c);
        if (!f.GeneraSoloPDFStorico()) ++fallite;
        // The floors of this invoice: its reads and its inserts.
        const double letture = letturaRiga(QStringLiteral("SELECT * FROM FATTURE WHERE ID = :K"), id[size_t(i)]) +
                               letturaRiga(QStringLiteral("SELECT * FROM LINEE WHERE NOME = :K"), QStringLiteral("FT1")) +
                               letturaRiga(QStringLiteral("SELECT * FROM TIPIDOC WHERE TIPODOCUMENTO = :K"), QStringLiteral("FTV")) +
                               letturaRiga(QStringLiteral("SELECT * FROM RIGHE WHERE CODICEFATTURA = :K ORDER BY NRIGA"), id[size_t(i)]);
        impostazione.push_back(t.impostazione);
        riempimento.push_back(t.riempimento);
        libreria.push_back(t.libreria);
        pavIR.push_back(letture + pavimentoInserimenti());
        pavL.push_back(t.pavLibreria);
        pavA.push_back(t.pavAttacchi);
    }
    b.Controlla("bench_solo_pdf_fatture", 0);
    const int archiviati = a.val(QStringLiteral("SELECT COUNT(*) FROM DOCESTERNI")).toInt();
    if (fallite > 0 || archiviati != fatture)
        b.Fallito("bench_solo_pdf_fatture", QStringLiteral("%1 PDF archived of %2, %3 failed").arg(archiviati).arg(fatture).arg(fallite));
    // Each invoice's floors run beside its own work: the figure is the
    // median of the invoices' own ratios, the ratio of the sums beside it.
    auto sommate = [&](const char* nome, const std::vector<double>& lavoro, const std::vector<double>& pavimento) {
        banco::Banco::Dettaglio("%s: the sums over the %d invoices, work %.1f ms, floor %.1f ms, their ratio %.2f", nome,
                                int(lavoro.size()), somma(lavoro), somma(pavimento),
                                somma(pavimento) > 0 ? somma(lavoro) / somma(pavimento) : 0.0);
    };
    const std::vector<double> lavoro = banco::Somma(impostazione, riempimento);
    b.Pavimento("bench_solo_pdf_fatture",
                "per invoice, its header, line, type and rows read by keyed statements and its print lines and header row "
                "written by prepared INSERTs in one transaction");
    sommate("bench_solo_pdf_fatture", lavoro, pavIR);
    b.Rapporto("bench_solo_pdf_fatture", lavoro, pavIR, 3);
    for (const double x : pavL)
        if (!(x > 0)) b.Fallito("bench_solo_pdf_fatture_libreria", QStringLiteral("a floor rendered nothing"));
    for (const double x : pavA)
        if (!(x > 0)) b.Fallito("bench_solo_pdf_fatture_libreria_attacchi", QStringLiteral("a floor found no archive or rendered nothing"));
    // The library is loaded and given only the user and the request at each
    // call: rendering on an attachment already open is below what the call
    // needs, kept for information.
    b.Pavimento("bench_solo_pdf_fatture_libreria",
                "the report engine rendering the same session with the invoice's layout alone, on the open attachment (INFO)");
    sommate("bench_solo_pdf_fatture_libreria", libreria, pavL);
    b.Informazione("bench_solo_pdf_fatture_libreria", libreria, pavL);
    b.Pavimento("bench_solo_pdf_fatture_libreria_attacchi",
                "the user database attached and the user's archive read, that archive attached, the session's headers and "
                "rows read and rendered with the invoice's layout, both detached");
    sommate("bench_solo_pdf_fatture_libreria_attacchi", libreria, pavA);
    b.Rapporto("bench_solo_pdf_fatture_libreria_attacchi", libreria, pavA, 1.5);
    banco::Banco::Dettaglio("%d invoices of %d rows: dialog set-up %.1f ms, fill %.1f ms", fatture, righe, somma(impostazione),
                            somma(riempimento));
    a.TearDown();
    return 0;
}
