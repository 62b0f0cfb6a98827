// The warehouse catalogue from "&Stampa" to the request handed to the report
// library: the plain catalogue of 100,000 articles (the work table made and
// filled, the request sent, the table dropped), and the size grid of 5,000
// models of ten sizes each with their prices, each beside in the same run one
// aggregate statement over the same ANAMAG and PROGMAG rows. The goal is each
// print within 3 times it.
//
// Usage: bench_catalogo [runs] (default 5).
#include <QApplication>
#include <cstdio>

#include "bench/Banco.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "printing/catalogue/CatalogoMag.h"
#include "printing/catalogue/StampaCatMagForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/AttaccoProva.h"

namespace {

constexpr int kCodici = 10000, kTaglie = 10, kModelli = 5000;

// One aggregate over the rows the print reads: the articles with their
// stock row in the warehouse and opening, met as the catalogue must meet
// them (a stock row without extension belongs to an article whose extension
// is empty, and the other way round).
double Pavimento(plat::Database& db, const QString& condizione, qint64& righe)
{
    return banco::Cronometra([&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT COUNT(*), SUM(P.QUANTITAPRESENTE) FROM ANAMAG A LEFT JOIN PROGMAG P ON "
                                 "P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') AND "
                                 "P.MAGAZZINO = 1 AND P.IDAPERTURA = 1 WHERE 1=1") +
                  condizione);
        st.execQuery();
        righe = st.field(0).asInt64();
        st.close();
        tr.commit();
    });
}

qint64 Conta(const QString& archivio, const QString& sql)
{
    plat::Database db;
    db.databaseName = archivio;
    db.params = testing_support::ParametriArchivioProva();
    db.connect();
    qint64 n = -1;
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execQuery();
        n = st.field(0).asInt64();
        st.close();
        tr.commit();
    }
    db.disconnect();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_catalogo");
    plat::setLibraryFormats();
    const int volte = argc > 1 ? qMax(1, std::atoi(argv[1])) : 5;
    testing_support::ArticoliProva a(false);
    a.dichiaraTabelleVicine();
    {
        warf::Schema s;
        warf::DichiaraSchemaCatalogoMag(s);
        a.inst.applyCompanySchema(s);
    }
    // 10,000 codes of ten sizes (380 to 425), each size in stock.
    a.exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE T INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                          "T = 0; WHILE (T < %2) DO BEGIN "
                          "INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, TIPOARTICOLO, DESCRIZIONE1, STATUS, UDM, PREZZOVENDITA) "
                          "VALUES (:I * %2 + :T + 1, 'MODELLO' || LPAD(:I, 5, '0'), 380 + 5 * :T, 'C', 'Modello ' || :I, 0, "
                          "'PA', 50); "
                          "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, ORDINICLI) "
                          "VALUES (:I * %2 + :T + 1, 1, 1, 'MODELLO' || LPAD(:I, 5, '0'), 380 + 5 * :T, MOD(:I + :T, 7), 0); "
                          "T = T + 1; END I = I + 1; END END")
               .arg(kCodici)
               .arg(kTaglie));
    a.exec(QStringLiteral("INSERT INTO TIPIRPTCATMAG (CODICE, DESCRIZIONE, NOMEFILE) VALUES (1, 'Catalogo', 'CatMag.LST')"));
    a.exec(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('C1', 'Rossi', '1')"));
    // The plain catalogue by code; the size grid of the first 5,000 codes
    // with the customer's prices.
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, MAGAZZINO, TIPOREPORT, ORDINAMENTO, QUANTITA) VALUES (1, 1, 1, 2, 0)"));
    a.exec(QStringLiteral("INSERT INTO STOINTCATMAG (CODICE, MAGAZZINO, TIPOREPORT, ORDINAMENTO, QUANTITA, CODICEFINE, "
                          "CODCLIENTE) VALUES (2, 1, 1, 1, 0, 'MODELLO%1', 'C1')")
               .arg(kModelli - 1, 5, 10, QLatin1Char('0')));
    const QString archivio = a.inst.companyArchive();

    warf::TStampaCatMagForm f(a.modulo());
    plat::Database& db = f.Contesto()->IBDatabase1;
    int richieste = 0;
    qint64 stampate = 0;
    // The bench's count of the printed rows, on a connection of its own,
    // stands where the report library reads the table: its time is not the
    // print's.
    double conteggio = 0;
    warf::TStampaCatMagForm::InviaRichiesta() = [&](int, const QString& r) {
        ++richieste;
        const QString tabella = r.section(QStringLiteral("SELECT * FROM "), 1).section(QLatin1Char('<'), 0, 0);
        conteggio = banco::Cronometra([&] { stampate = Conta(archivio, QStringLiteral("SELECT COUNT(*) FROM ") + tabella); });
    };
    auto lavoro = [&](int riga) {
        return [&, riga] {
            richieste = 0;
            stampate = 0;
            conteggio = 0;
            f.QueryLista.moveTo(riga);
            return banco::Cronometra([&] { f.FrameStampaCatMagEdit11->ButtonStampa->click(); }) - conteggio;
        };
    };
    auto verifica = [&](qint64 attese) {
        return [&, attese]() -> QString {
            if (richieste != 1) return QStringLiteral("no request reached the library");
            if (stampate != attese) return QStringLiteral("the work table held %1 rows").arg(stampate);
            if (Conta(archivio, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH "
                                               "'TMP_ST_USER'")) != 0)
                return QStringLiteral("a work table was left");
            return QString();
        };
    };
    qint64 righe = 0;
    // The list shows the newest inquiry first: row 1 is the plain catalogue.
    b.Figura("bench_catalogo_articoli", 3, "one aggregate over the 100,000 articles and their stock rows", volte,
             [&] { return Pavimento(db, QString(), righe); }, lavoro(1), verifica(qint64(kCodici) * kTaglie));
    b.Figura("bench_catalogo_taglie", 3, "one aggregate over the 50,000 articles of the 5,000 models and their stock rows",
             volte,
             [&] {
                 return Pavimento(db, QStringLiteral(" AND A.CODICE <= 'MODELLO%1'").arg(kModelli - 1, 5, 10, QLatin1Char('0')),
                                  righe);
             },
             lavoro(0), verifica(kModelli + 1));
    return 0;
}
