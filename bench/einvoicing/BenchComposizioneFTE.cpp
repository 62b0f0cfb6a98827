// The electronic invoice of a sales invoice of many rows: composing it from
// the archive (every row referring to a transport note, with the order
// look-up through the note run for each row), the blocking checks, and the
// XML file, beside the floor of a plain fetch of the same rows joined to
// their VAT codes and the same bytes written to a file (for information),
// and beside the least work of the whole file (the goal), in the same run.
//
// Usage: bench_composizione_fte [rows] [runs] (default 1000, 7).
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "accounting/data/SchemaScadenze.h"
#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "einvoicing/sales/ComposizioneFTE.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/util/FileIntero.h"
#include "platform/format/Format.h"

using misure_documenti::Archivio;
using misure_documenti::mediana;
using misure_documenti::millisecondi;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_composizione_fte");
    const auto [righe, volte] = misure_documenti::RigheEVolte(argc, argv, 1000, 7);
    Archivio a;
    a.SetUp();
    a.lineeFatture();
    {
        warf::Schema s;
        warf::DichiaraSchemaScadenze(s);
        a.inst.applyCompanySchema(s);
    }
    for (const auto& [nome, testo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"FTE_NazioneCedente", "IT"}, {"FTE_CFCedente", "01122334455"}, {"FTE_PICedente", "01122334455"},
             {"FTE_RagSocCedente", "Azienda Prova Srl"}, {"FTE_RegimeFiscaleCedente", "RF01"},
             {"FTE_IndirizzoCedente", "Via Garibaldi"}, {"FTE_CapCedente", "20100"}, {"FTE_CittaCedente", "Milano"},
             {"FTE_ProvinciaCedente", "MI"}, {"FTE_AbilitaExpRifOrd", "1"}})
        a.impostazione(QLatin1String(nome), QLatin1String(testo));
    a.sql(QStringLiteral("UPDATE CLIENTI SET PI = '01234567890', INDIRIZZO = 'Via Po', CAP = '10100', CITTA = 'Torino', "
                         "PROVINCIA = 'TO', CODICEPAESE = 'IT' WHERE CODICE = '1000'"));
    const qint64 nota = a.nota(false, QStringLiteral("55"), QDate(2025, 3, 1));
    const qint64 id = a.testataFattura(false, QStringLiteral("0001"), QDate(2025, 3, 5));
    a.sql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = 1, NOTE = 'Consegna al piano' WHERE ID = %1").arg(id));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITA, UDM, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA, RIFDDT) VALUES (%2, :I, 'ART1', 'Articolo ' || :I, 2, 'PZ', "
                         "10.5, 21, IIF(MOD(:I, 2) = 0, 22, 4), %3); I = I + 1; END END")
              .arg(righe)
              .arg(id)
              .arg(nota));

    warf::TDataModuleLert dm(a.contesto(a.utente));
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("fattura.xml"));
    std::vector<double> composizione, controlli, scrittura;
    int lineeComposte = 0;
    QStringList errori;
    auto lavoro = [&] {
        QFile::remove(file);
        QElapsedTimer t;
        t.start();
        auto d = warf::ComponiFatturaElettronica(dm, QString::number(id));
        const double composta = millisecondi(t);
        errori.clear();
        d->VerificaErrori(errori);
        const double verificata = millisecondi(t);
        d->SalvaXMLOrdinaria(file);
        const double totale = millisecondi(t);
        composizione.push_back(composta);
        controlli.push_back(verificata - composta);
        scrittura.push_back(totale - verificata);
        lineeComposte = d->NumeroRighe();
        return totale;
    };
    auto verifica = [&]() -> QString {
        if (!errori.isEmpty()) return QStringLiteral("blocking checks: ") + errori.join(QStringLiteral(" | "));
        if (lineeComposte < righe) return QStringLiteral("%1 lines composed of %2 rows").arg(lineeComposte).arg(righe);
        if (QFileInfo(file).size() == 0) return QStringLiteral("no XML file written");
        return QString();
    };
    // The floor writes as many bytes as the file of the first composition.
    lavoro();
    QFile primo(file);
    primo.open(QIODevice::ReadOnly);
    const QByteArray byte = primo.readAll();
    primo.close();
    banco::Banco::Dettaglio("the file: %lld bytes, sha1 %s", qint64(byte.size()),
                            QCryptographicHash::hash(byte, QCryptographicHash::Sha1).toHex().left(12).constData());
    plat::Database& db = dm.Contesto()->IBDatabase1;
    const QString selezione = QStringLiteral("SELECT R.*, I.ALIQUOTA, I.CLASSSP2017 FROM RIGHE R LEFT JOIN CODIVA I ON "
                                             "I.CODICE = R.CODIVA WHERE R.CODICEFATTURA = :ID ORDER BY R.NRIGA");
    const QString copia = cartella.filePath(QStringLiteral("pavimento.xml"));
    auto pavimento = [&] {
        QElapsedTimer t;
        t.start();
        plat::Transaction tr(&db);
        tr.start();
        const int lette = misure_documenti::LeggiTutto(db, tr, selezione, id);
        b.Richiedi("bench_composizione_fte", lette == righe,
                   QStringLiteral("the floor read %1 rows of the invoice's %2").arg(lette).arg(righe));
        tr.commit();
        QFile f(copia);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(byte);
        f.close();
        return millisecondi(t);
    };
    // The file needs more than these rows: the header and its customer, the
    // VAT summary and the orders of the rows; this floor stays for
    // information, the goal holds against the whole result's least work
    // below (`_intera`).
    b.Informazione("bench_composizione_fte",
                   "the rows joined to their VAT codes read by one statement, and the XML's bytes written to a file", volte,
                   pavimento, lavoro, verifica);
    banco::Banco::Dettaglio("%d rows, medians of the work's runs: composition %.2f ms, checks %.2f ms, file %.2f ms", righe,
                            banco::Mediana(composizione), banco::Mediana(controlli), banco::Mediana(scrittura));

    // The floor above leaves out reads and a write the file needs. The least
    // work of the whole result: the header with its customer by its key, the
    // VAT summary by one aggregate, the rows joined to their VAT codes, notes
    // and orders by one statement, the orders found through the notes' rows
    // by one statement, and the bytes written whole (a temporary name made
    // durable, then the final one), as every output file is.
    const QString testata = warf::IstruzioneTestataFTE();
    const QString riepilogo = QStringLiteral("SELECT SUM(R.IMPORTO), I.ALIQUOTA, I.CLASSSP2017, I.DESCRIZIONEESTESA, "
                                             "I.ESIGIBILITAIVA FROM RIGHE R JOIN CODIVA I ON I.CODICE = R.CODIVA WHERE "
                                             "R.CODICEFATTURA = :ID AND R.IMPORTO <> 0 GROUP BY 2, 3, 4, 5");
    const QString righeIntere = QStringLiteral(
        "SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.DESCRIZIONE, R.QUANTITA, R.UDM, R.PREZZOUNITARIO, R.SCONTO, "
        "R.SCONTO2, R.SCONTO3, R.IMPORTO, R.RIFDDT, R.RIFMOVORD, I.ALIQUOTA, I.CLASSSP2017, N.DATADOCUMENTO, N.NDOCUMENTO, "
        "O.DATAORDINECLI, O.NUMEROORDINECLI "
        "FROM RIGHE R LEFT JOIN CODIVA I ON I.CODICE = R.CODIVA LEFT JOIN DDT N ON N.ID = R.RIFDDT "
        "LEFT JOIN MOVORD M ON M.ID = R.RIFMOVORD LEFT JOIN ORDC O ON O.ID = M.RIFIDDOC "
        "WHERE R.CODICEFATTURA = :ID ORDER BY R.NRIGA");
    const QString ordiniDaNote = QStringLiteral(
        "SELECT R.RIFDDT, O.DATAORDINECLI, O.NUMEROORDINECLI FROM RIGHE R JOIN RIGHEDDT A ON A.CODICEDOCUMENTO = R.RIFDDT "
        "AND COALESCE(A.CODICEARTICOLO, '') = COALESCE(R.CODICEARTICOLO, '') "
        "AND COALESCE(A.ESTENSIONECODICE, '') = COALESCE(R.ESTENSIONECODICE, '') "
        "AND COALESCE(A.DESCRIZIONE, '') = COALESCE(R.DESCRIZIONE, '') "
        "AND COALESCE(A.PREZZOUNITARIO, 0) = COALESCE(R.PREZZOUNITARIO, 0) "
        "JOIN MOVORD M ON M.ID = A.RIFMOVORD JOIN RIGHEORDC C ON C.CODICEDOCUMENTO = M.RIFIDDOC "
        "AND C.CODICEARTICOLO IS NOT DISTINCT FROM A.CODICEARTICOLO AND C.DESCRIZIONE IS NOT DISTINCT FROM A.DESCRIZIONE "
        "JOIN ORDC O ON O.ID = C.CODICEDOCUMENTO WHERE R.CODICEFATTURA = :ID AND R.RIFDDT > 0 "
        "AND COALESCE(R.RIFMOVORD, 0) < 1 AND R.PREZZOUNITARIO <> 0");
    std::vector<double> pezzi[5];
    auto intero = [&] {
        QElapsedTimer t;
        t.start();
        plat::Transaction tr(&db);
        tr.start();
        int i = 0, lette[4] = {};
        for (const QString* q : {&testata, &riepilogo, &righeIntere, &ordiniDaNote}) {
            const double prima = millisecondi(t);
            lette[i] = misure_documenti::LeggiTutto(db, tr, *q, id);
            pezzi[i++].push_back(millisecondi(t) - prima);
        }
        b.Richiedi("bench_composizione_fte_intera", lette[0] == 1 && lette[2] == righe,
                   QStringLiteral("the floor read %1 headers and %2 rows of the invoice's %3")
                       .arg(lette[0])
                       .arg(lette[2])
                       .arg(righe));
        tr.commit();
        const double prima = millisecondi(t);
        ScriviFileIntero(copia, byte, TSostituzione::Sostituisci);
        pezzi[4].push_back(millisecondi(t) - prima);
        return millisecondi(t);
    };
    b.Figura("bench_composizione_fte_intera", 3,
             "the header with its customer, series and type by its key, the VAT summary by one aggregate, the rows joined to their VAT codes, "
             "notes and orders and the orders through the notes' rows by one statement each, and the XML's bytes written whole "
             "(a durable temporary name, then the final one)",
             volte, intero, lavoro, verifica);
    banco::Banco::Dettaglio("its floor's medians: header %.2f ms, summary %.2f ms, rows %.2f ms, orders through the notes %.2f ms, "
                            "file %.2f ms", banco::Mediana(pezzi[0]), banco::Mediana(pezzi[1]), banco::Mediana(pezzi[2]),
                            banco::Mediana(pezzi[3]), banco::Mediana(pezzi[4]));
    a.TearDown();
    return 0;
}
