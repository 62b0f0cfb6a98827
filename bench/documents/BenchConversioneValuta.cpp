// The currency conversion of an invoice's second page: the header, the
// prices and amounts of 500 rows and the totals, written in one
// transaction, beside the floor of the same writes: one prepared update of
// each row by its key and one update of the header storing the flag, the
// charges and the totals as the conversion left them, in one transaction
// (INFO: it reads nothing), and beside those writes after the reads the
// conversion needs (`_letture`, the goal): the header's charges with the
// columns its totals are computed from, every row with the columns the
// totals count it by, and their VAT codes' rates.
// The conversion goes there and back each run (the way back untimed), so
// every run converts the same prices.
//
// Usage: bench_conversione_valuta [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/dialogs/Pagina2FT.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_conversione_valuta");
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    const qint64 id = a.testataFattura(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE, QUANTITA, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%2, :I, 'Riga ' || :I, 2, 8, 16, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    warf::TDataModuleLert dm(slot);
    plat::Database& db = (*slot)->IBDatabase1;

    // Before each run of either side, outside the time, the versions the
    // previous run left (its way back included) are collected, once no
    // older transaction holds them, and the pages the collection changed
    // are written, so that both sides start from the same archive and
    // neither pays for the other's. Each side starts its transaction in its
    // own time, as the conversion does.
    auto raccogli = [&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"RIGHE", "FATTURE"});
        banco::Banco::AttendiScritture();
    };
    b.PrimaDiOgniCorsa(raccogli);

    // The header's columns the conversion stores: the flag of the page, the
    // charges it converts and the totals it recalculates; their values
    // before the conversion and as the first conversion left them.
    QStringList colonneTestata{QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("SPESEBANCARIE"),
                               QStringLiteral("SPESETRASPORTO"), QStringLiteral("SPESEIMBALLO"),
                               QStringLiteral("ARTICOLO15A"), QStringLiteral("ARTICOLO15B")};
    for (int k = 1; k <= 5; ++k)
        for (const char* c : {"IMPONIBILE", "CODIVA", "PERCIVA", "IMPOSTA", "ESENZIONE"})
            colonneTestata << QLatin1String(c) + QString::number(k);
    colonneTestata << QStringLiteral("TOTALEMERCE") << QStringLiteral("NETTOMERCE") << QStringLiteral("TOTALEIMPONIBILE")
                   << QStringLiteral("TOTALEIVA") << QStringLiteral("TOTALEDOCUMENTO") << QStringLiteral("TOTNETTODAPAGARE");
    auto leggiTestata = [&] {
        std::vector<QVariant> v;
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("SELECT %1 FROM FATTURE WHERE ID = %2").arg(colonneTestata.join(QStringLiteral(", "))).arg(id));
        s.execQuery();
        for (int k = 0; k < colonneTestata.size(); ++k) v.push_back(s.field(k).v);
        s.close();
        tr.commit();
        return v;
    };
    std::vector<QVariant> testataPrima, testataConvertita;
    QStringList assegnazioni;
    for (const QString& c : colonneTestata) assegnazioni << c + QStringLiteral(" = :") + c;

    // The same writes as the conversion's: one prepared update per row by
    // its key, its values bound by position, and one update of the header
    // with every column the conversion stores there, on the context's own
    // transaction.
    auto scrivi = [&](double prezzo, double importo, const std::vector<QVariant>& testata) {
        plat::Transaction& tr = (*slot)->IBTransaction1;
        plat::Statement s(&db, &tr);
        s.setSql(QStringLiteral("UPDATE RIGHE SET PREZZOUNITARIO = :P, IMPORTO = :I WHERE CODICEFATTURA = :ID AND NRIGA = :N"));
        s.prepare();
        s.setParamAt(2, id);
        for (int n = 1; n <= righe; ++n) {
            s.setParamAt(0, prezzo);
            s.setParamAt(1, importo);
            s.setParamAt(3, n);
            s.execute();
        }
        plat::Statement h(&db, &tr);
        h.setSql(QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = :ID").arg(assegnazioni.join(QStringLiteral(", "))));
        for (int k = 0; k < colonneTestata.size(); ++k) h.setParam(colonneTestata[k], testata[size_t(k)]);
        h.setParam(QStringLiteral("ID"), id);
        h.execute();
        tr.commitRetaining();
    };
    // The floor: those writes with the converted values (a price of 8 at
    // 1.25 is 10, the amount of two 20), then the way back, untimed, as
    // the work's.
    auto pavimento = [&] {
        b.Richiedi("bench_conversione_valuta", !testataConvertita.empty() && !testataPrima.empty(),
                   QStringLiteral("the header's stored values were not read"));
        QElapsedTimer t;
        t.start();
        (*slot)->IBTransaction1.startIfNeeded();
        scrivi(10.0, 20.0, testataConvertita);
        const double ms = millisecondi(t);
        scrivi(8.0, 16.0, testataPrima);
        return ms;
    };

    const warf::ParametriSql colonne = {{QStringLiteral("MOSTRAINVALUTA"), QStringLiteral("1")}};
    bool andata = false, ritorno = false;
    int convertite = 0;
    auto conversione = [&] {
        QElapsedTimer t;
        t.start();
        andata = warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, true});
        const double ms = millisecondi(t);
        convertite = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1 AND PREZZOUNITARIO = 10 AND IMPORTO = 20").arg(id)).toInt();
        if (testataConvertita.empty()) testataConvertita = leggiTestata();
        ritorno = warf::SalvaPagina2Fattura(&dm, QString::number(id), false, colonne, warf::TConversioneValuta{1.25, false});
        if (testataPrima.empty()) testataPrima = leggiTestata();
        return ms;
    };
    auto verifica = [&]() -> QString {
        if (!andata || !ritorno) return QStringLiteral("the conversion was not stored");
        return convertite == righe ? QString() : QStringLiteral("%1 rows converted to 10 (amount 20) of %2").arg(convertite).arg(righe);
    };
    b.Informazione("bench_conversione_valuta",
                   "one prepared UPDATE per row by its key and one UPDATE of the header storing the flag, the charges "
                   "and the totals as the conversion leaves them, one transaction",
                   volte, pavimento, conversione, verifica);
    // The conversion reads what it converts and what its totals need: the
    // header's charges, discounts, withholdings and rounding, every row's
    // price, quantity, discounts, VAT code, amount and the columns a kit
    // group is told by, and the rates of those codes, one statement each,
    // before the same writes.
    auto conLetture = [&] {
        b.Richiedi("bench_conversione_valuta", !testataConvertita.empty() && !testataPrima.empty(),
                   QStringLiteral("the header's stored values were not read"));
        plat::Transaction& tr = (*slot)->IBTransaction1;
        QElapsedTimer t;
        t.start();
        tr.startIfNeeded();
        LeggiTutto(db, tr,
                   QStringLiteral("SELECT SPESEBANCARIE, SPESETRASPORTO, SPESEIMBALLO, ARTICOLO15A, ARTICOLO15B, PERCSCONTO, "
                                  "SCONTO2, RITACC, ENASARCO, ARROTONDAMENTO FROM FATTURE WHERE ID = :ID"),
                   id);
        LeggiTutto(db, tr,
                   QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITA, SCONTO, SCONTO2, SCONTO3, CODICEARTICOLO, "
                                  "ESTENSIONECODICE, DESCRIZIONE, IMPORTO, CODIVA, NOTE FROM RIGHE WHERE CODICEFATTURA = :ID "
                                  "ORDER BY NRIGA"),
                   id);
        // The rows just read bear one VAT code: its rate and exemption text
        // read by its key.
        LeggiTutto(db, tr, QStringLiteral("SELECT ALIQUOTA, DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :ID"), 22);
        scrivi(10.0, 20.0, testataConvertita);
        const double ms = millisecondi(t);
        scrivi(8.0, 16.0, testataPrima);
        return ms;
    };
    b.Figura("bench_conversione_valuta_letture", 1,
             "the header's charges and the columns of its totals, every row with the columns the totals count it by, "
             "and their VAT codes' rates read, one statement each, and the same writes as the INFO line's, one "
             "transaction",
             volte, conLetture, conversione, verifica);
    // Beside it, what the conversion reads and recalculates on top of those
    // writes, each alone on the context's transaction: the rows' read as
    // the conversion runs it, fetched to the end, and the totals
    // recalculated from the rows as they stand (the same values stored).
    plat::Transaction& tr = (*slot)->IBTransaction1;
    tr.startIfNeeded();
    const double lettura = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        LeggiTutto(db, tr,
                   QStringLiteral("SELECT NRIGA, PREZZOUNITARIO, QUANTITA, SCONTO, SCONTO2, SCONTO3 FROM RIGHE WHERE "
                                  "CODICEFATTURA = :ID AND PREZZOUNITARIO IS NOT NULL ORDER BY NRIGA"),
                   id);
        return millisecondi(t);
    });
    const double totali = mediana(volte, [&] {
        raccogli();
        QElapsedTimer t;
        t.start();
        const bool ok = dm.CalcolaImportiTotaliFatturaInTransazione(QString::number(id), false, &tr);
        const double ms = millisecondi(t);
        tr.commitRetaining();
        b.Richiedi("bench_conversione_valuta", ok, QStringLiteral("the totals were not recalculated"));
        return ms;
    });
    banco::Banco::Dettaglio("alone: the rows' read %.2f ms, the totals' recalculation (header, rows and VAT codes read, "
                            "header written) %.2f ms",
                            lettura, totali);
    a.TearDown();
    return 0;
}
