// The warehouse catalogue from "&Stampa" to the request handed to the report
// library: the plain catalogue of 100,000 articles (the work table made and
// filled, the request sent, the table dropped), and the size grid of 5,000
// models of ten sizes each with their prices, each beside in the same run one
// aggregate statement over the same ANAMAG and PROGMAG rows (INFO: it
// writes no table); and each beside
// the least work of its result, a work table of the same columns holding the
// same rows, committed, then dropped: for the plain catalogue one INSERT ...
// SELECT of the same rows, for the size grid the articles with their stock
// and the models' prices fetched and the very lines the print wrote inserted
// by one prepared INSERT. The goal is each print within 3 times that.
//
// Usage: bench_catalogo [runs] (default 5).
#include <QApplication>
#include <cstdio>
#include <functional>
#include <vector>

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

// `f` on a statement of a connection of its own, in one transaction.
void SuConnessione(const QString& archivio, const std::function<void(plat::Statement&)>& f)
{
    plat::Database db;
    db.databaseName = archivio;
    db.params = testing_support::ParametriArchivioProva();
    db.connect();
    {
        plat::Transaction tr(&db);
        tr.start();
        plat::Statement st(&db, &tr);
        f(st);
        st.close();
        tr.commit();
    }
    db.disconnect();
}

qint64 Conta(const QString& archivio, const QString& sql)
{
    qint64 n = -1;
    SuConnessione(archivio, [&](plat::Statement& st) {
        st.setSql(sql);
        st.execQuery();
        n = st.field(0).asInt64();
    });
    return n;
}

// A work table as the print handed it over: its columns with their types,
// and (when asked) its rows.
struct TTabellaLavoro {
    QStringList Nomi, Colonne;   // "NAME TYPE"
    std::vector<std::vector<QVariant>> Righe;
};

QString TipoColonna(const plat::FieldDef& d)
{
    switch (d.type) {
    case plat::FieldType::SmallInt: return QStringLiteral("SMALLINT");
    case plat::FieldType::Integer: return QStringLiteral("INTEGER");
    case plat::FieldType::BigInt: return QStringLiteral("BIGINT");
    case plat::FieldType::Numeric: return QStringLiteral("DECIMAL(18,%1)").arg(d.scale);
    case plat::FieldType::Date: return QStringLiteral("DATE");
    case plat::FieldType::Timestamp: return QStringLiteral("TIMESTAMP");
    case plat::FieldType::Memo: return QStringLiteral("BLOB SUB_TYPE 1");
    case plat::FieldType::Text:
    case plat::FieldType::FixedText: return QStringLiteral("VARCHAR(%1)").arg(d.size);
    default: return QStringLiteral("DOUBLE PRECISION");
    }
}

TTabellaLavoro LeggiTabellaLavoro(const QString& archivio, const QString& tabella, bool righe)
{
    TTabellaLavoro t;
    SuConnessione(archivio, [&](plat::Statement& st) {
        st.setSql(QStringLiteral("SELECT * FROM ") + tabella + (righe ? QString() : QStringLiteral(" WHERE 1=0")));
        st.prepare();
        for (const plat::FieldDef& d : st.fieldDefs()) {
            t.Nomi << d.name;
            t.Colonne << d.name + QLatin1Char(' ') + TipoColonna(d);
        }
        if (!righe) return;
        for (st.execQuery(); !st.eof(); st.next()) {
            std::vector<QVariant> r;
            for (int i = 0; i < st.fieldCount(); ++i) r.push_back(st.field(i).v);
            t.Righe.push_back(std::move(r));
        }
    });
    return t;
}

void Esegui(plat::Database& db, plat::Transaction& tr, const QString& sql)
{
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    st.close();
}

// The floor of a catalogue print: a work table of `t`'s columns created and
// committed, `riempi` filling it on the same transaction, committed, the
// table dropped.
double TabellaPavimento(plat::Database& db, const TTabellaLavoro& t,
                        const std::function<void(plat::Transaction&, const QString&)>& riempi)
{
    const QString nome = QStringLiteral("TMP_PAVIMENTO_CATALOGO");
    return banco::Cronometra([&] {
        plat::Transaction tr(&db);
        tr.start();
        Esegui(db, tr, QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, t.Colonne.join(QStringLiteral(", "))));
        tr.commitRetaining();
        riempi(tr, nome);
        tr.commitRetaining();
        Esegui(db, tr, QStringLiteral("DROP TABLE ") + nome);
        tr.commit();
    });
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
    // The work tables of the first plain and size-grid prints, the lines
    // kept of the size grid's.
    TTabellaLavoro articoli, taglie;
    bool griglia = false;
    warf::TStampaCatMagForm::InviaRichiesta() = [&](int, const QString& r) {
        ++richieste;
        const QString tabella = r.section(QStringLiteral("SELECT * FROM "), 1).section(QLatin1Char('<'), 0, 0);
        conteggio = banco::Cronometra([&] {
            stampate = Conta(archivio, QStringLiteral("SELECT COUNT(*) FROM ") + tabella);
            TTabellaLavoro& t = griglia ? taglie : articoli;
            if (t.Nomi.isEmpty()) t = LeggiTabellaLavoro(archivio, tabella, griglia);
        });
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
    b.Informazione("bench_catalogo_articoli", "one aggregate over the 100,000 articles and their stock rows", volte,
             [&] { return Pavimento(db, QString(), righe); }, lavoro(1), verifica(qint64(kCodici) * kTaglie));
    // The same rows by one INSERT ... SELECT in the print's order (code),
    // the stock columns from PROGMAG, the others from ANAMAG, the image
    // name and the hidden flag as the print wrote them.
    const QStringList progressivi{QStringLiteral("QUANTITAPRESENTE"), QStringLiteral("ORDINICLI"), QStringLiteral("QALTRICARICHI"),
                                  QStringLiteral("QALTRISCARICHI"), QStringLiteral("QUANTITADIFETT"), QStringLiteral("QPRECARICATA"),
                                  QStringLiteral("QPRESCARICATA"), QStringLiteral("QACQUISTATA"), QStringLiteral("QVENDUTA")};
    b.Figura("bench_catalogo_articoli_scrittura", 3,
             "a work table of the same columns created, the same 100,000 rows by one INSERT ... SELECT, committed, dropped",
             volte,
             [&] {
                 return TabellaPavimento(db, articoli, [&](plat::Transaction& tr, const QString& nome) {
                     QStringList origine;
                     for (const QString& c : articoli.Nomi)
                         origine << (c == QLatin1String("NOMEIMMAGINE")       ? QStringLiteral("A.CODICE || '.JPG'")
                                     : c == QLatin1String("NASCONDIQUANTITA") ? QStringLiteral("0")
                                     : progressivi.contains(c)                ? QStringLiteral("P.") + c
                                                                              : QStringLiteral("A.") + c);
                     Esegui(db, tr,
                            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM ANAMAG A LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE AND "
                                           "COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') AND P.MAGAZZINO = 1 AND "
                                           "P.IDAPERTURA = 1 ORDER BY A.CODICE")
                                .arg(nome, articoli.Nomi.join(QStringLiteral(", ")), origine.join(QStringLiteral(", "))));
                 });
             },
             lavoro(1), verifica(qint64(kCodici) * kTaglie));
    griglia = true;
    b.Informazione("bench_catalogo_taglie", "one aggregate over the 50,000 articles of the 5,000 models and their stock rows",
             volte,
             [&] {
                 return Pavimento(db, QStringLiteral(" AND A.CODICE <= 'MODELLO%1'").arg(kModelli - 1, 5, 10, QLatin1Char('0')),
                                  righe);
             },
             lavoro(0), verifica(kModelli + 1));
    const QString ultimo = QStringLiteral("'MODELLO%1'").arg(kModelli - 1, 5, 10, QLatin1Char('0'));
    b.Figura("bench_catalogo_taglie_scrittura", 3,
             "a work table of the same columns created, the 50,000 articles with their stock and the 5,000 models' prices "
             "fetched, the same lines by one prepared INSERT, committed, dropped",
             volte,
             [&] {
                 return TabellaPavimento(db, taglie, [&](plat::Transaction& tr, const QString& nome) {
                     plat::Statement st(&db, &tr);
                     for (const QString& sql :
                          {QStringLiteral("SELECT A.CODICE, A.ESTENSIONE, A.CLASSIFICAZIONE5, A.DESCRIZIONE1, A.DESCRIZIONE2, P.QUANTITAPRESENTE "
                                          "FROM ANAMAG A LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE AND COALESCE(P.ESTENSIONE, '') = "
                                          "COALESCE(A.ESTENSIONE, '') AND P.MAGAZZINO = 1 AND P.IDAPERTURA = 1 WHERE A.CODICE <= ") +
                               ultimo,
                           QStringLiteral("SELECT M.CODICE, (SELECT FIRST 1 PREZZOSCONTATO FROM TROVAPREZZICONSCONTI(1, M.CODICE, M.E, 1, "
                                          "CURRENT_DATE)) FROM (SELECT CODICE, MIN(ESTENSIONE) AS E FROM ANAMAG WHERE CODICE <= ") +
                               ultimo + QStringLiteral(" GROUP BY CODICE) M")}) {
                         st.setSql(sql);
                         for (st.execQuery(); !st.eof(); st.next()) {}
                         st.close();
                     }
                     QStringList segni;
                     for (int i = 0; i < taglie.Nomi.size(); ++i) segni << QStringLiteral(":P%1").arg(i);
                     st.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(nome, taglie.Nomi.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))));
                     st.prepare();
                     for (const std::vector<QVariant>& r : taglie.Righe) {
                         for (int i = 0; i < int(r.size()); ++i) st.setParamAt(i, r[size_t(i)]);
                         st.execQuery();
                         st.close();
                     }
                 });
             },
             lavoro(0), verifica(kModelli + 1));
    return 0;
}
