// The creation of articles kept in sizes: articles of 24 sizes, each size
// an ANAMAG row and its ANAMAG2 row with an ID from the generator, written
// all or nothing, beside the floor: the same rows by two prepared INSERTs
// (the first returning the ID the generator gave), each article committed.
//
// Usage: bench_taglie [articles per run] [runs] (default 50, 5; the figure
// pairs nine times the runs).
#include <QDate>
#include <QElapsedTimer>

#include "articles/data/SchemaArticoli.h"
#include "articles/insert/ArticoloTaglie.h"
#include "bench/Banco.h"
#include "bench/Impronta.h"
#include "bench/magazzino/ArchivioMagazzino.h"
#include "platform/db/Statement.h"

using archivio_magazzino::esegui;

int main(int argc, char** argv)
{
    archivio_magazzino::Avvio avvio(argc, argv);
    const int articoli = argc > 1 ? avvio.articoli : 50;
    banco::Banco b("bench_taglie");
    testing_support::TestInstallation inst;
    plat::Database db;
    archivio_magazzino::apri(db, inst, [](warf::Schema& s) { warf::DichiaraSchemaArticoli(s); });

    QStringList taglie;
    for (int i = 0; i < 24; ++i) taglie << QString::number(34 + 2 * i);
    const warf::ParametriSql colonne = {{QStringLiteral("TIPOARTICOLO"), QStringLiteral("F")},
                                        {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Giacca")},
                                        {QStringLiteral("CLASSIFICAZIONE5"), QStringLiteral("G24")},
                                        {QStringLiteral("STATUS"), 0},
                                        {QStringLiteral("DATACREAZIONE"), QDate::currentDate()}};
    banco::NomeConta = "bench_taglie";
    int giro = 0;
    // Before every run of either side, outside its time: the articles of the
    // last run deleted, the deleted rows collected and the pages collected
    // written, so that neither side pays for the other's last run.
    b.PrimaDiOgniCorsa([&] {
        esegui(db, QStringLiteral("DELETE FROM ANAMAG2"));
        esegui(db, QStringLiteral("DELETE FROM ANAMAG"));
        banco::Banco::Raccogli([&](const QString& sql) { return archivio_magazzino::valore(db, sql); }, {"ANAMAG", "ANAMAG2"});
        banco::Banco::AttendiScritture();
    });

    auto pavimento = [&] {
        const QString prefisso = QStringLiteral("P%1-").arg(++giro);
        banco::PagineCorsa pagine(db, "bench_taglie floor");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement uno(&db, &tr), due(&db, &tr);
        uno.setSql(QStringLiteral("INSERT INTO ANAMAG (ID,CODICE,ESTENSIONE,TIPOARTICOLO,DESCRIZIONE1,CLASSIFICAZIONE5,STATUS,"
                                  "DATACREAZIONE) VALUES (GEN_ID(IDANAMAGCOUNTER,1),:CODICE,:ESTENSIONE,:TIPOARTICOLO,"
                                  ":DESCRIZIONE1,:CLASSIFICAZIONE5,:STATUS,:DATACREAZIONE) RETURNING ID"));
        due.setSql(QStringLiteral("INSERT INTO ANAMAG2 (ID,CODICE,ESTENSIONE) VALUES (:ID,:CODICE,:ESTENSIONE)"));
        for (int a = 0; a < articoli; ++a) {
            const QString codice = prefisso + QString::number(a);
            for (const QString& taglia : taglie) {
                uno.setParam(QStringLiteral("CODICE"), codice);
                uno.setParam(QStringLiteral("ESTENSIONE"), taglia);
                for (const auto& [nome, valore] : colonne) uno.setParam(nome, valore);
                uno.execQuery();
                const qint64 id = uno.field(0).asInt64();
                due.setParam(QStringLiteral("ID"), id);
                due.setParam(QStringLiteral("CODICE"), codice);
                due.setParam(QStringLiteral("ESTENSIONE"), taglia);
                due.execQuery();
            }
            // Each article committed whole, as the work does.
            tr.commitRetaining();
        }
        tr.commit();
        BANCO_CONTA_FINE("-pavimento");
        const double ms = banco::Millisecondi(t);
        pagine.Fine();
        return ms;
    };

    auto lavoro = [&] {
        const QString prefisso = QStringLiteral("L%1-").arg(++giro);
        banco::PagineCorsa pagine(db, "bench_taglie work");
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        std::vector<qint64> ids;
        QString errore;
        // The statements kept across the run's articles, as the window keeps
        // them for its next article (and the floor its two).
        warf::TIstruzioniPerTesto tenute;
        for (int a = 0; a < articoli; ++a) {
            const warf::TArticoloTaglie art{prefisso + QString::number(a), colonne, {}};
            if (!warf::InserisciArticoloTaglie(db, tr, art, taglie, true, ids, errore, &tenute))
                b.Fallito("bench_taglie", errore);
        }
        tr.commit();
        BANCO_CONTA_FINE("-lavoro");
        const double ms = banco::Millisecondi(t);
        pagine.Fine();
        return ms;
    };

    // Each side's 50 commits wait for the disk: on a busy machine five pairs
    // left the figure to whichever side met the longer queue (0.90 at load
    // 11.6, 1.00 quiet; fifteen pairs 0.99 at load 13.6, the floor's spread
    // 46 %). Nine times the runs, each side first in every other pair
    // (Banco::OrdineAlterno), so that what one leaves the disk falls on both
    // alike.
    b.OrdineAlterno();
    b.Figura("bench_taglie", 1.5,
             "per size one prepared INSERT into ANAMAG returning the generator's ID and one into ANAMAG2, each "
             "article committed",
             9 * avvio.volte, pavimento, lavoro, [&]() -> QString {
                 plat::Transaction tr(&db);
                 tr.start();
                 plat::Statement st(&db, &tr);
                 st.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM ANAMAG)||'/'||(SELECT COUNT(*) FROM ANAMAG2) FROM RDB$DATABASE"));
                 st.execQuery();
                 const QString atteso = QStringLiteral("%1/%1").arg(articoli * 24);
                 const QString visto = st.field(0).asString();
                 tr.commit();
                 return visto == atteso ? QString() : QStringLiteral("rows %1, expected %2").arg(visto, atteso);
             });
    return 0;
}
