// GLS labels of notes already shipped: 200 notes of 5 parcels whose
// shipments are complete and confirmed, each prepared by the courier engine
// (composed from the note and its customer, the stored shipment found, read
// back and compared), beside in the same run one plain fetch of the same
// notes and customer (the columns the composition reads), shipment headers
// and rows. Every figure is the median of
// several runs; the goal is the preparation within 3 times the floor.
//
// Usage: bench_glsita [runs] (default 7).
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "printing/couriers/GlsItaPrint.h"

using namespace misure_documenti;

namespace {

// Both counts feed the seeding block and the final check, so a full run must reuse 200 x 5 = 1000
// labels. The weights in that block are literals that fit five parcels: 5 rows of 2 make the 10 on
// the note and on the shipment header.
constexpr int kNote = 200, kColli = 5;

// Every column of every row of `sql`, read as values.
qint64 leggiTutto(plat::Database& db, plat::Transaction& tr, const QString& sql)
{
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    qint64 n = 0;
    for (; !st.eof(); st.next()) {
        for (int i = 0; i < st.fieldCount(); ++i) n += st.field(i).isNull() ? 0 : 1;
    }
    st.close();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication is built, because Qt picks its platform plugin there; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_glsita");
    plat::setLibraryFormats();
    // Text that is not a number becomes 0 in atoi and is then raised to 1, so at least one run is
    // made.
    const int volte = argc > 1 ? qMax(1, std::atoi(argv[1])) : 7;
    Archivio a;
    a.SetUp();
    {
        // The GLSITA tables have to be in the company database before the block below inserts into
        // them.
        warf::Schema s;
        warf::DichiaraSchemaGlsIta(s);
        a.inst.applyCompanySchema(s);
    }
    // These values must agree with the shipment headers inserted below, where street and number
    // are stored joined: 'Via Roma' and '5' here, 'Via Roma,5' there.
    a.sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma', NUMEROCIVICO = '5', CAP = '20100', CITTA = 'Milano', "
                         "PROVINCIA = 'MI' WHERE CODICE = '1000'"));
    // The notes and their shipments as the courier program leaves them.
    a.sql(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE N INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
              "INSERT INTO DDT (ID, LINEA, NDOCUMENTO, CODICECLIENTE, COLLI, PESO) VALUES (100000 + :I, 'DDT1', :I, '1000', %2, 10); "
              "INSERT INTO GLSITA_TESTATE (ID, DOCUMENTO_ID, DOCUMENTO_LINEA, RAGIONESOCIALE, INDIRIZZO, LOCALITA, ZIPCODE, "
              "PROVINCIA, COLLI, TIPOETICHETTA, NUMEROSPEDIZIONE, PESOTOTALE, STATUS, CONFERMA_DATAORA, STAMPA_DATAORA) "
              "SELECT :I, 100000 + :I, 'DDT1', RAGSOC, 'Via Roma,5', 'Milano', '20100', 'MI', %2, 'ZPL', 600000 + :I, 10, "
              "'VALIDA', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP FROM CLIENTI WHERE CODICE = '1000'; "
              "N = 1; WHILE (N <= %2) DO BEGIN INSERT INTO GLSITA_RIGHE (TESTATA, NCOLLO, PESOREALE, ETICHETTA, INVIO_DATAORA) "
              "VALUES (:I, :N, 2, '^XA^FDCollo ' || :N || '^FS^XZ', CURRENT_TIMESTAMP); N = N + 1; END "
              "I = I + 1; END END")
              .arg(kNote)
              .arg(kColli));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TGlsItaParametri parametri;
    qint64 etichette = 0, valori = 0;
    QString errore;
    auto lavoro = [&] {
        QElapsedTimer t;
        t.start();
        // Restarted at each run, so the check sees the labels of the latest run alone. The error
        // text is not cleared: a failure in one run still fails the checks that follow.
        etichette = 0;
        warf::TGlsItaPrint g;
        g.Database = &db;
        g.Parametri = &parametri;
        for (int i = 1; i <= kNote; ++i) {
            try {
                // Note ids start at 100001: i = 1 prepares note 100001, whose stored shipment is 1
                // with number 600001.
                g.PreparaDaDDT(100000 + i);
            } catch (const std::exception& e) {
                errore = QString::fromUtf8(e.what());
            }
            // Labels count only when the engine asks neither to store the shipment nor to call the
            // courier. One note that needs either leaves the total at 995, and the check fails.
            if (!g.DaMemorizzare && !g.DaChiamare) etichette += g.Spedizione().Righe.Count();
        }
        return millisecondi(t);
    };
    auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        // Starting and ending the transaction fall inside the measured time; it only reads, so a
        // rollback is enough to close it.
        plat::Transaction tr(&db);
        tr.start();
        valori = leggiTutto(db, tr, QStringLiteral("SELECT TIPODOCUMENTO, CODICECLIENTE, CODICEFORNITORE, LINEA, RAGSOCDEST, "
                                                   "INDIRIZZODEST, CITTADEST, CAPDEST, PROVINCIADEST, COLLI, PESO, CONTRASSEGNO, "
                                                   "IMPORTOCONTRASSEGNO, TRASPORTO_MAIL, TRASPORTO_TELEFONO, TRASPORTO_SERVIZI, "
                                                   "CODICEPAGAMENTO FROM DDT WHERE ID > 100000"));
        // Read once, since the 200 notes share customer 1000.
        valori += leggiTutto(db, tr, QStringLiteral("SELECT RAGSOC, INDIRIZZO, NUMEROCIVICO, CITTA, CAP, PROVINCIA FROM CLIENTI "
                                                    "WHERE CODICE = '1000'"));
        valori += leggiTutto(db, tr, QStringLiteral("SELECT * FROM GLSITA_TESTATE"));
        valori += leggiTutto(db, tr, QStringLiteral("SELECT * FROM GLSITA_RIGHE"));
        tr.rollback();
        return millisecondi(t);
    };
    const banco::Banco::Esito f = b.Figura("bench_glsita", 3, "one plain fetch of the same notes and customer (the columns the labels read), shipment headers and rows",
                                           volte, pavimento, lavoro, [&] {
                                               // An empty string means the run passed; otherwise
                                               // the text carries the label count and the last
                                               // error caught.
                                               return etichette == kNote * kColli && errore.isEmpty()
                                                          ? QString()
                                                          : QStringLiteral("%1 labels reused, %2").arg(etichette).arg(errore);
                                           });
    std::fprintf(stderr, "%d note x %d colli, %d misure (mediane)\n", kNote, kColli, volte);
    std::fprintf(stderr, "  lettura semplice:      %9.1f ms (%lld valori)\n", f.Pavimento, valori);
    // The ratio is work over floor: 30 ms against 12 ms prints 2.50, within the goal of 3.
    std::fprintf(stderr, "  preparazione etichette: %9.1f ms   rapporto %.2f (obiettivo <= 3)\n", f.Lavoro, f.Lavoro / f.Pavimento);
    a.TearDown();
    return 0;
}
