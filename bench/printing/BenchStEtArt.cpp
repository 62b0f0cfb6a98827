// Article labels through the report library: a queue of 2,000 articles of
// 5 labels each printed by the label window in article-label mode, from the
// click on "Stampa" to the request handed to the library (the work table
// dropped, made again and filled with its 10,000 rows), beside in the same
// run a plain INSERT of the same 10,000 work-table rows by one prepared
// statement in one transaction, into the table emptied and its deleted rows
// collected before the time (the work fills a table it has just made). The
// goal is the print within 3 times it.
//
// Usage: bench_stetart [runs] (default 5).
#include <QApplication>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "printing/core/StampaDocumentoForm.h"
#include "printing/labels/StEtAnam2Form.h"
#include "printing/labels/tests/CodaStEticProva.h"

namespace {

constexpr int kArticoli = 2000, kEtichette = 5;

double Pavimento(plat::Database& db, const QString& tabella)
{
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement del(&db, &tr);
        del.setSql(QStringLiteral("DELETE FROM ") + tabella);
        del.execQuery();
        tr.commit();
    }
    // The deleted rows collected and the pages collected written before the
    // time: the work fills a table it has just made, with nothing to collect.
    const QByteArray nome = tabella.toLatin1();
    banco::Raccogli(db, {nome.constData()});
    banco::Banco::AttendiScritture();
    banco::PagineCorsa pagine(db, "bench_stetart floor");
    const double ms = banco::Cronometra([&] {
        BANCO_CONTA_INIZIO();
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("INSERT INTO %1 (ID, CODICE, CODICE3, DESCRIZIONE1, PREZZOVENDITA, PREZZOVENDITAIVATO, ALIQUOTA) "
                                 "VALUES (:ID, :C, :C3, :D, :P, :PI, :A)")
                      .arg(tabella));
        st.prepare();
        for (int i = 1; i <= kArticoli; ++i) {
            for (int k = 0; k < kEtichette; ++k) {
                st.setParam(QStringLiteral("ID"), i);
                st.setParam(QStringLiteral("C"), QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')));
                st.setParam(QStringLiteral("C3"), QStringLiteral("8001234%1").arg(i, 5, 10, QLatin1Char('0')));
                st.setParam(QStringLiteral("D"), QStringLiteral("Articolo %1").arg(i));
                st.setParam(QStringLiteral("P"), 9.5);
                st.setParam(QStringLiteral("PI"), 9.5);
                st.setParam(QStringLiteral("A"), 0.0);
                st.execQuery();
                st.close();
            }
        }
        tr.commit();
        BANCO_CONTA_FINE("-pavimento");
    });
    pagine.Fine();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_stetart");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? qMax(1, std::atoi(argv[1])) : 5;
    auto a = testing_support::ArchivioCodaStEtic(false);
    a->exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1, STATUS, UDM, CODICE3, PREZZOVENDITA) "
                           "VALUES (:I, 'ART' || LPAD(:I, 5, '0'), 'C', 'Articolo ' || :I, 0, 'NR', "
                           "'8001234' || LPAD(:I, 5, '0'), 9.5); I = I + 1; END END")
                .arg(kArticoli));
    a->exec(QStringLiteral("INSERT INTO CODASTETIC (UTENTE, ID, CODICE, CODICE3, QUANTITA, DESCRIZIONE1, PREZZOVENDITA, "
                           "PREZZOVENDITAIVATO, ALIQUOTA) SELECT '%1', ID, CODICE, CODICE3, %2, DESCRIZIONE1, PREZZOVENDITA, "
                           "PREZZOVENDITA, 0 FROM ANAMAG")
                .arg(a->utente)
                .arg(kEtichette));
    warf::TStEtAnam2Form f(a->modulo());
    f.ImpostaTipoStampa(1);
    const QString tabella = f.NomeTabellaStampa();
    plat::Database& db = f.Contesto()->IBDatabase1;
    int richieste = 0;
    warf::InvioStampaSostituibile() = [&](int, const QString&) {
        ++richieste;
        return warf::TEsitoKwel{};
    };
    b.Risposta(QStringLiteral("Stampare le etichette degli articoli riportati?"), plat::mrYes);
    banco::NomeConta = "bench_stetart";
    auto lavoro = [&] {
        richieste = 0;
        banco::PagineCorsa pagine(db, "bench_stetart work");
        const double ms = banco::Cronometra([&] {
            BANCO_CONTA_INIZIO();
            f.ButtonStampa->click();
            BANCO_CONTA_FINE("-lavoro");
        });
        pagine.Fine();
        return ms;
    };
    // The work table as the library reads it, counted after the time.
    auto verifica = [&]() -> QString {
        if (richieste != 1) return QStringLiteral("no request reached the library");
        const QString righe = a->sql(QStringLiteral("SELECT COUNT(*) FROM ") + tabella);
        if (righe != QString::number(kArticoli * kEtichette)) return QStringLiteral("the work table holds %1 rows").arg(righe);
        return QString();
    };
    // The work makes the table the floor writes into.
    f.ButtonStampa->click();
    b.Figura("bench_stetart", 3,
             "the same 10,000 work-table rows by one prepared INSERT in one transaction, into the table emptied and "
             "collected before the time",
             volte,
             [&] { return Pavimento(db, tabella); }, lavoro, verifica);
    return 0;
}
