// The print session of a large invoice: the filler of a 1,000-row sales
// invoice with 40 note lines (lines, note lines, filler lines, one header
// row a page with the legacy accounting's instalments) beside, in the same
// run, a plain read of the same rows and the prepared inserts of as many
// print lines in one transaction, the floor of what the fill must do at
// least. The legacy library is a counting stand-in: a fill that calls it
// more than its bound (the number of instalments, then a date and an amount
// for each of the first five) fails.
//
// Usage: bench_stampa_fatture [rows] [runs] (default 1000, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSpinBox>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/ArchivioStampaFatture.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

namespace {

constexpr int kNote = 40;
constexpr int kLimiteChiamate = 1 + 2 * 5;

// A sales invoice with `righe` rows of ART1 and notes of kNote lines; its ID.
qint64 FatturaConRighe(Archivio& a, int righe)
{
    const qint64 id = a.testataFattura(false);
    RigheFatturaNumerate(a, id, righe);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N VARCHAR(4000) = ''; BEGIN "
                         "WHILE (I <= %1) DO BEGIN N = N || 'Riga di nota numero ' || :I || ASCII_CHAR(13); I = I + 1; END "
                         "UPDATE FATTURE SET NOTE = :N, LINEA = 'FT1' WHERE ID = %2; END")
              .arg(kNote)
              .arg(id));
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_stampa_fatture");
    const auto [righe, volte] = RigheEVolte(argc, argv, 1000, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    bench_stampa::PreparaStampaFatture(a);
    a.impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("0"));
    const QString libreria = a.inst.programFolder() + QStringLiteral("VelmoPX.so");
    QFile::remove(libreria);
    if (!QFile::copy(QStringLiteral(VELMOPX_CONTEGGIO_SO), libreria)) {
        b.Fallito(QStringLiteral("the counting accounting library is missing: " VELMOPX_CONTEGGIO_SO));
    }
    plat::SiblingLibrary px;
    if (!px.load(QStringLiteral("VelmoPX.dll"))) {
        b.Fallito(QStringLiteral("the counting accounting library did not load: ") + px.errorText());
    }
    const auto conteggio = px.function<int (*)()>("VelmoPXConteggio");
    const auto azzera = px.function<void (*)()>("VelmoPXConteggioAzzera");

    const qint64 id = FatturaConRighe(a, righe);
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    warf::TStFattureForm f(nullptr, false, QString::number(id), &dm);
    f.EditRighePerPag->setValue(25);

    const QString selezione = QStringLiteral("SELECT * FROM RIGHE WHERE CODICEFATTURA = :ID ORDER BY NRIGA");
    const int linee = righe + kNote + 1;   // the rows, a blank line and the notes
    // The same lines as the fill writes them: one prepared insert with every
    // column of the print table bound, the article columns set.
    const QStringList colonne = warf::ColonneTabella(warf::TabellaStFTRighe());
    QStringList segnaposto;
    for (const QString& c : colonne) segnaposto << QLatin1Char(':') + c;
    const QString inserimento = QStringLiteral("INSERT INTO ST_FT_R (%1) VALUES (%2)")
                                    .arg(colonne.join(QStringLiteral(", ")), segnaposto.join(QStringLiteral(", ")));
    auto pavimento = [&] {
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        const int lette = LeggiTutto(db, tr, selezione, id);
        b.Richiedi("bench_stampa_fatture", lette == righe,
                   QStringLiteral("the floor read %1 rows of the invoice's %2").arg(lette).arg(righe));
        plat::Statement st(&db, &tr);
        st.setSql(inserimento);
        st.prepare();
        for (int i = 1; i <= linee; ++i) {
            for (const QString& c : colonne) st.setParam(c, QVariant());
            st.setParam(QStringLiteral("CODICESESSIONE"), -1);
            st.setParam(QStringLiteral("NPAGINA"), 1 + (i - 1) / 25);
            st.setParam(QStringLiteral("NRIGA"), 1 + (i - 1) % 25);
            st.setParam(QStringLiteral("ID"), i);
            st.setParam(QStringLiteral("TIPORIGA"), 0);
            st.setParam(QStringLiteral("CODICEARTICOLO"), QStringLiteral("ART1"));
            st.setParam(QStringLiteral("DESCRIZIONE"), QStringLiteral("Riga numero %1").arg(i));
            st.setParam(QStringLiteral("UDM"), QStringLiteral("PZ"));
            st.setParam(QStringLiteral("QUANTITA"), 2);
            st.setParam(QStringLiteral("PREZZOUNITARIO"), 10.5);
            st.setParam(QStringLiteral("IMPORTO"), 21);
            st.setParam(QStringLiteral("CODIVA"), 22);
            st.setParam(QStringLiteral("METTIPREZZI"), 0);
            st.execQuery();
            st.close();
        }
        tr.commit();
        const double ms = millisecondi(t);
        a.sql(QStringLiteral("DELETE FROM ST_FT_R WHERE CODICESESSIONE = -1"));
        return ms;
    };
    bool ok = true;
    int chiamate = 0, stampate = 0;
    auto riempimento = [&] {
        azzera();
        QElapsedTimer t;
        t.start();
        ok = f.PopolaTabelle();
        const double ms = millisecondi(t);
        chiamate = conteggio();
        stampate = a.val(QStringLiteral("SELECT COUNT(*) FROM ST_FT_R WHERE TIPORIGA IN (0, 1) AND RIEMPIMENTO IS NULL "
                                        "AND CODICESESSIONE = ") + f.CodiceSessione).toInt();
        f.EliminaSessioneStampa();
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!ok) return QStringLiteral("the fill reported a failure");
        if (stampate != linee) return QStringLiteral("%1 print lines of %2").arg(stampate).arg(linee);
        if (chiamate > kLimiteChiamate)
            return QStringLiteral("%1 calls of the accounting library, at most %2").arg(chiamate).arg(kLimiteChiamate);
        return QString();
    };
    b.Figura("bench_stampa_fatture", 3,
             "the invoice's rows read by one statement and as many print lines by one prepared INSERT, one transaction",
             volte, pavimento, riempimento, verifica);
    a.TearDown();
    return 0;
}
