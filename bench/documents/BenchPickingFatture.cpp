// Picking a large sales invoice.
//
// The location proposal of 500 rows over 200 articles, each stocked at 10
// locations, beside one aggregate statement over the same stock by
// location (the floor: the proposal cannot read less than that stock). The
// proposal reads a bounded number of statements per article and none per
// row: the same 200 articles on twice the rows take about the same time,
// printed beside it.
//
// The barcode check of the same invoice: its load by article (one grouped
// read of the rows) beside the grouped statement alone, and 500 scans,
// which read nothing, timed without a floor.
//
// Usage: bench_picking_fatture [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/rows/UbicazioniRighe.h"
#include "documents/invoices/picking/FrameFattureBarcodeVer.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"

namespace {

using namespace misure_documenti;

constexpr int kArticoli = 200;     // articles of the invoice's rows
constexpr int kUbicazioni = 10;    // locations holding each of them

QString articolo(int i) { return QStringLiteral("P%1").arg(i % kArticoli, 4, 10, QLatin1Char('0')); }

// The invoice's rows as the rows editor holds them, read from the archive.
void caricaRighe(plat::Database& db, plat::Transaction& tr, qint64 id, plat::MemTable& t)
{
    t.close();
    t.clearFields();
    t.addField(QStringLiteral("NRIGA"), plat::FieldType::Integer);
    t.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
    t.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 3);
    t.addField(QStringLiteral("QUANTITA"), plat::FieldType::Double);
    t.addField(QStringLiteral("UBICAZIONE"), plat::FieldType::Text, 20);
    t.addField(QStringLiteral("NOTE"), plat::FieldType::Memo);
    t.open();
    plat::Query q(&db, &tr);
    q.setSql(QStringLiteral("SELECT NRIGA, CODICEARTICOLO, QUANTITA FROM RIGHE WHERE CODICEFATTURA = :ID ORDER BY NRIGA"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    for (; !q.eof(); q.next()) {
        t.append();
        t.fieldByName(QStringLiteral("NRIGA")).setValue(q.field(0)->asInt64());
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(q.field(1)->asString());
        t.fieldByName(QStringLiteral("QUANTITA")).setValue(q.field(2)->asFloat());
        t.post();
    }
    q.close();
}

// An invoice of `righe` rows over the articles, 2 units each.
qint64 fattura(Archivio& a, int righe, const QString& numero)
{
    const qint64 id = a.testataFattura(false, numero);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, "
                         "IMPORTO, CODIVA) VALUES (%2, :I + 1, 'P' || LPAD(MOD(:I, %3), 4, '0'), 'Articolo', 2, 1, 2, 22); "
                         "I = I + 1; END END")
              .arg(righe)
              .arg(id)
              .arg(kArticoli));
    return id;
}

// The median milliseconds of the proposal on the invoice, its rows
// reloaded unlocated outside each measure.
double proposta(Archivio& a, warf::TDataModuleLert& dm, qint64 id, int volte, int& senza)
{
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    plat::Transaction& tr = (*slot)->IBTransaction1;
    warf::TDocumentoProposta doc;
    doc.TabellaRighe = QStringLiteral("RIGHE");
    doc.ColonnaLegame = QStringLiteral("CODICEFATTURA");
    doc.ColonnaQuantita = QStringLiteral("QUANTITA");
    doc.Id = QString::number(id);
    doc.Magazzino = QStringLiteral("1");
    doc.Apertura = QStringLiteral("0");
    doc.Impostazioni = warf::LeggiImpostazioniUbicazioni(
        [&dm](const QString& n) { return dm.ModuloMagazzino->ValoreTabX(n, false); });
    plat::MemTable t;
    return mediana(volte, [&] {
        tr.startIfNeeded();
        caricaRighe(db, tr, id, t);
        QElapsedTimer c;
        c.start();
        senza = warf::ProponiUbicazioni(db, tr, doc, t);
        const double ms = millisecondi(c);
        if (t.recordCount() == 0) senza = -1;
        return ms;
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_picking_fatture");
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    warf::Schema s;
    s.addColumns(QStringLiteral("UBICAZIONI"), {{QStringLiteral("MAGAZZINO"), QStringLiteral("INTEGER")},
                                                {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("VARCHAR(10)")},
                                                {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("VARCHAR(10)")}});
    s.addIndex(QStringLiteral("UBICAZIONI"),
               {QStringLiteral("UBICAZIONI_MAGCOD"), {QStringLiteral("MAGAZZINO"), QStringLiteral("CODICEUBICAZIONE")}});
    s.addColumns(QStringLiteral("UBICAZIONICLASS1"), {{QStringLiteral("CODICE"), QStringLiteral("VARCHAR(10)")},
                                                      {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(50)")},
                                                      {QStringLiteral("PESOPICKING"), QStringLiteral("INTEGER")}});
    a.inst.applyCompanySchema(s);
    a.impostazione(QStringLiteral("GestioneUbicazioni"), QStringLiteral("1"));
    a.impostazione(QStringLiteral("ClassUbicazioniPesanti"), QStringLiteral("BLK"));
    a.sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('RST', 'RIASS', 3)"));
    a.sql(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('BLK', 'STK_PES', 15)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE U INTEGER = 0; BEGIN WHILE (U < %1) DO BEGIN "
                         "INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES "
                         "(1, 'U' || :U, IIF(MOD(:U, 2) = 0, 'RST', 'BLK')); U = U + 1; END END")
              .arg(kUbicazioni * 4));
    // Article i at ten locations of warehouse 1, one unit each: the first
    // rows of an article take the picking faces, the later ones bulk.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE U INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                         "U = 0; WHILE (U < %2) DO BEGIN "
                         "INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
                         "QUANTITAPRESENTE) VALUES (1, 'U' || MOD(:I + :U * 3, %3), 'P' || LPAD(:I, 4, '0'), '', 1 + :U); "
                         "U = U + 1; END I = I + 1; END END")
              .arg(kArticoli)
              .arg(kUbicazioni)
              .arg(kUbicazioni * 4));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'P' || LPAD(:I, 4, '0'), 'Articolo', 'PZ', 22); I = I + 1; END END")
              .arg(kArticoli));

    ModuloFasce m(a);
    plat::Database& db = (*m.slot)->IBDatabase1;
    const qint64 id = fattura(a, righe, QStringLiteral("0001"));
    const qint64 doppia = fattura(a, righe * 2, QStringLiteral("0002"));
    // The context's transaction began before the invoices were written:
    // started again, it reads them.
    (*m.slot)->IBTransaction1.restart();

    // ---- the proposal
    // The archive's stock is that of the invoice's articles alone: the
    // aggregate reads all of it (the invoice only binds its parameter).
    const QString aggregato = QStringLiteral(
        "SELECT G.CODICEARTICOLO, COALESCE(G.ESTENSIONECODICE, ''), COUNT(*), SUM(G.QUANTITAPRESENTE), "
        "MIN(C.PESOPICKING), MAX(C.PESOPICKING) FROM UBICAZIONIGIACENZE G "
        "JOIN UBICAZIONI U ON U.MAGAZZINO = G.MAGAZZINO AND U.CODICEUBICAZIONE = G.CODICEUBICAZIONE "
        "LEFT JOIN UBICAZIONICLASS1 C ON C.CODICE = U.CLASSIFICAZIONE1 "
        "WHERE G.MAGAZZINO = 1 AND G.QUANTITAPRESENTE > 0 AND :ID > 0 "
        "GROUP BY G.CODICEARTICOLO, COALESCE(G.ESTENSIONECODICE, '')");
    int senza = 0, senzaDoppia = 0;
    auto proposte = [&]() -> QString {
        return senza != 0 || senzaDoppia != 0 ? QStringLiteral("rows left without a location: %1 and %2").arg(senza).arg(senzaDoppia)
                                            : QString();
    };
    b.Figura(
        "bench_picking_fatture_proposta", 3, "one aggregate over the stock by location of the invoice's articles", volte,
        [&] { return PavimentoLettura(db, aggregato, id, 1); }, [&] { return proposta(a, *m.dm, id, 1, senza); }, proposte);
    b.Figura("bench_picking_fatture_righe_doppie", 1.3, "the proposal of the same articles on half the rows", volte,
             [&] { return proposta(a, *m.dm, id, 1, senza); }, [&] { return proposta(a, *m.dm, doppia, 1, senzaDoppia); },
             proposte);

    // ---- the barcode check
    warf::TFrameFattureBarcodeVer frame;
    frame.ModuloDocumenti = m.dm.get();
    frame.Inizializza();
    frame.resize(1200, 700);
    frame.show();
    app.processEvents();
    const QString raggruppata = QStringLiteral(
        "SELECT R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE3, R.UBICAZIONE, SUM(COALESCE(R.QUANTITA, 0)), "
        "LIST(R.NOTE) FROM RIGHE R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND "
        "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') LEFT JOIN PROGMAG P ON "
        "P.CODICE = R.CODICEARTICOLO AND COALESCE(P.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '') AND "
        "P.MAGAZZINO = 1 AND P.IDAPERTURA = 0 WHERE R.CODICEFATTURA = :ID AND COALESCE(R.CODICEARTICOLO, '') <> '' "
        "GROUP BY R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE3, R.UBICAZIONE ORDER BY R.CODICEARTICOLO");
    const QString sid = QString::number(id);
    auto caricate = [&]() -> QString {
        return frame.TotArticoli == 2 * righe ? QString()
                                              : QStringLiteral("the check loaded %1 units of %2").arg(frame.TotArticoli).arg(2 * righe);
    };
    b.Figura("bench_picking_fatture_carico", 3, "the invoice's rows grouped by article read by one statement", volte,
             [&] { return PavimentoLettura(db, raggruppata, id, 1); },
             [&] {
                 QElapsedTimer c;
                 c.start();
                 frame.CaricaAnteprimaVerifica(sid);
                 app.processEvents();
                 return millisecondi(c);
             },
             caricate);
    // The scans read nothing: their time is shown, with no floor.
    qint64 sparati = 0;
    const double scansioni = mediana(volte, [&] {
        frame.CaricaAnteprimaVerifica(sid);
        QElapsedTimer c;
        c.start();
        for (int i = 0; i < righe; ++i) {
            frame.EditBarcode->setText(articolo(i));
            frame.EditBarcodeInvio();
        }
        app.processEvents();
        const double ms = millisecondi(c);
        // Every run counts one unit a scan.
        sparati = frame.TotArticoliSparati;
        if (sparati != righe)
            b.Fallito("bench_picking_fatture_scansioni", QStringLiteral("%1 units counted of %2 scans").arg(sparati).arg(righe));
        return ms;
    });
    b.Controlla("bench_picking_fatture_scansioni", 0);
    banco::Banco::Dettaglio("%d scans (%lld units counted): %.1f ms", righe, static_cast<long long>(sparati), scansioni);
    a.TearDown();
    return 0;
}
