// The reorder proposals on a generated archive, two figures in one run:
//  - bench_riordino_calcola: "Calcola" of an inquiry over every article (by
//    default 10,000 articles of 40 suppliers, ten customer-order movements
//    and ten stock movements each, all in the last twelve months) beside
//    its floor, the proposal table filled by one INSERT ... SELECT of the
//    same movements summed per credited article (goal within 3 times);
//  - bench_riordino_ordini: "Crea Ord." of 2,000 proposals of 40 suppliers
//    (one order each, prices from the price list and the register) beside
//    the same headers and rows written by prepared INSERTs in one
//    transaction (INFO: the rows' prices come from reads), and beside its
//    least work (`_letture`, goal within 3 times): the same writes after the
//    reads the rows' values need, the proposals with their register
//    columns, each supplier's row and each supplier's price-list rows and
//    purchases by one statement over its codes.
//
// Usage: bench_riordino [articles] [runs] (default 10000, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "reorder/calcolo/CalcoloRiordino.h"
#include "reorder/data/SchemaRiordino.h"
#include "reorder/window/OrdiniRiordino.h"
#include "testing/core/AttaccoProva.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/RiversaListino.h"

using namespace misure_documenti;

namespace {

constexpr int kFornitori = 40;
constexpr int kProposte = 2000;

void esegui(plat::Database& db, plat::Transaction& tr, const QString& sql)
{
    plat::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
    s.close();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_riordino");
    plat::setLibraryFormats();
    const int articoli = argc > 1 ? std::max(kProposte, atoi(argv[1])) : 10000;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QDate oggi = QDate::currentDate();

    Archivio a;
    a.SetUp();
    // A count read on its own attachment, after what the runs committed.
    auto conta = [&a](const QString& sql) { return a.val(sql).toLongLong(); };
    // The row versions the run before deleted are collected by a scan
    // outside the time, as the engine's own collection does between two
    // clicks, so that neither side pays for what the other left.
    auto raccogli = [&a](std::initializer_list<const char*> tabelle) {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, tabelle);
    };
    a.ordiniFornitori();
    {
        warf::Schema s;
        warf::DichiaraSchemaRiordino(s);
        a.inst.applyCompanySchema(s);
    }
    QElapsedTimer t;
    t.start();
    // Suppliers F00..F39; articles R00000.. of supplier R mod 40 with a
    // register price, their stock rows, ten order movements and ten sales
    // each, spread over the last twelve months (the sales from a month before
    // the first order, so that the stock phase reads some).
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE F INTEGER = 0; BEGIN WHILE (F < %1) DO BEGIN "
                         "INSERT INTO FORNITO (CODICE, RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA) VALUES ('F' || LPAD(:F, 2, '0'), "
                         "'Fornitore ' || :F, 'Via Roma ' || :F, '20100', 'Milano', 'MI'); F = F + 1; END END")
              .arg(kFornitori));
    a.sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('CAR', 'Carico', 'F')"));
    a.sql(QStringLiteral(
              "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE M INTEGER; DECLARE C VARCHAR(20); BEGIN WHILE (I < %1) DO BEGIN "
              "C = 'R' || LPAD(:I, 5, '0'); "
              "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, CODICE2, FORNITORE, STATUS, UDM, CODIVA, PREZZOLISTINOFORNITORE, "
              "SCONTO1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :C, 'Articolo ' || :I, 'F-' || :C, 'F' || LPAD(MOD(:I, %2), 2, '0'), 0, "
              "'PZ', 22, MOD(:I, 50) + 1.5, 10); "
              "INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, ORDINICLI, ORDINIFOR, QUANTITADIFETT) "
              "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, :C, MOD(:I, 7), MOD(:I, 3), MOD(:I, 5), 0); "
              "M = 0; WHILE (M < 10) DO BEGIN "
              "INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, "
              "QUANTITAANNULLATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, 'OC', DATEADD(-(10 + 33 * :M + MOD(:I, 20)) DAY TO "
              "DATE '%3'), :C, MOD(:I + :M, 9) + 1, 0, 0); "
              "INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO) VALUES "
              "(GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'SV', DATEADD(-(5 + 36 * :M + MOD(:I, 25)) DAY TO DATE '%3'), :C, "
              "MOD(:I * 3 + :M, 7) + 1, 10); M = M + 1; END "
              "I = I + 1; END END")
              .arg(articoli)
              .arg(kFornitori)
              .arg(oggi.toString(Qt::ISODate)));
    a.impostazione(QStringLiteral("LineaRiordOrdF"), QStringLiteral("OFA"));
    a.impostazione(QStringLiteral("TipoDocRiordOrdF"), QStringLiteral("OFAV"));
    a.impostazione(QStringLiteral("AggancioOrdFValiditaData"), QStringLiteral("365"));
    a.sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CauOrdRiordino', 'OC')"));
    a.sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CauMagRiordino', 'SV')"));
    // The supplier price list: every other proposal's article listed.
    plat::Database listino;
    listino.databaseName = a.inst.companyFolder() + QStringLiteral("listino_riordino.fdb");
    listino.params = testing_support::ParametriArchivioProva();
    listino.create();
    {
        warf::Schema sl;
        warf::DichiaraSchemaListinoFornitori(sl);
        warf::applySchema(listino, sl);
        plat::Transaction tl(&listino);
        tl.start();
        esegui(listino, tl,
               QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN INSERT INTO LISTINO "
                              "(ID, CODICE, CODICEFORN, CODICEART2, PRLISTINO, PRACQNETTO, SCONTO1) VALUES (:I + 1, 'R' || "
                              "LPAD(:I, 5, '0'), 'F' || LPAD(MOD(:I, %2), 2, '0'), 'F-R' || LPAD(:I, 5, '0'), MOD(:I, 30) + 2, "
                              "0, 5); I = I + 2; END END")
                   .arg(kProposte)
                   .arg(kFornitori));
        tl.commit();
    }
    banco::Banco::Dettaglio("archive: %d articles, %d order and %d stock movements, %d list rows in %.1f s", articoli,
                            articoli * 10, articoli * 10, kProposte / 2, double(t.elapsed()) / 1000.0);

    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm* ctx = *slot;
    auto* modulo = new warf::TDataModuleBase*(new warf::TDataModuleWarf(slot));
    auto& dm = *static_cast<warf::TDataModuleWarf*>(*modulo);
    dm.MagazzinoCorrente = QStringLiteral("1");
    dm.IDAperturaCorrente = QStringLiteral("0");
    plat::Database& db = ctx->IBDatabase1;

    // ------------------------------------------------------------ Calcola
    const warf::TInchiestaRiordino inchiesta;
    b.Figura(
        "bench_riordino_calcola", 3,
        "RIORDIN emptied and filled by one INSERT ... SELECT of the same movements summed per article, one transaction",
        volte,
        [&] {
            raccogli({"RIORDIN"});
            plat::Transaction tr(&db);
            tr.start();
            QElapsedTimer c;
            c.start();
            esegui(db, tr, QStringLiteral("DELETE FROM RIORDIN"));
            esegui(db, tr,
                   QStringLiteral(
                       "INSERT INTO RIORDIN (CODICE, ESTENSIONECODICE, CODICEARTICOLO2, DESCRIZIONE, QUANTITAPRESENTE, "
                       "ORDINATOAFORNITORE, ORDINATODACLIENTE, DISPONIBILITATEORICA, CODICEFORNITORE, BLOCCATO, "
                       "QUANTITADIFETTOSA, QVENDUTAULTIMI2MESI, QORDMEDIAULTIMI12MESI) "
                       "SELECT B.CODICE, B.ESTENSIONE, B.CODICE2, B.DESCRIZIONE1, C.QUANTITAPRESENTE, C.ORDINIFOR, C.ORDINICLI, "
                       "C.QUANTITAPRESENTE + C.ORDINIFOR - C.ORDINICLI - C.QUANTITADIFETT, B.FORNITORE, '0', "
                       "C.QUANTITADIFETT, A.QV2, A.Q12 FROM (SELECT CODICEARTICOLO, ESTENSIONECODICEART, "
                       "SUM(IIF(DATA > :M2, Q, 0)) QV2, SUM(Q) Q12 FROM (SELECT CODICEARTICOLO, ESTENSIONECODICEART, "
                       "DATA, QUANTITAORDINATA Q FROM MOVORD WHERE MAGAZZINO = 1 AND CAUSALE = 'OC' AND DATA BETWEEN "
                       ":DAL AND :AL UNION ALL SELECT CODICEARTICOLO, ESTENSIONECODICEART, DATA, QUANTITA FROM MOVMAG "
                       "WHERE MAGAZZINO = 1 AND CAUSALE = 'SV' AND DATA BETWEEN :DAL AND :AL) GROUP BY 1, 2) A "
                       "JOIN ANAMAG B ON B.CODICE = A.CODICEARTICOLO AND COALESCE(B.ESTENSIONE, '0') = "
                       "COALESCE(A.ESTENSIONECODICEART, '0') LEFT JOIN PROGMAG C ON C.CODICE = B.CODICE AND "
                       "COALESCE(C.ESTENSIONE, '0') = COALESCE(B.ESTENSIONE, '0') AND C.MAGAZZINO = 1 AND "
                       "C.IDAPERTURA = 0")
                       .replace(QStringLiteral(":M2"), QLatin1Char('\'') + oggi.addMonths(-2).toString(Qt::ISODate) + QLatin1Char('\''))
                       .replace(QStringLiteral(":DAL"), QLatin1Char('\'') + oggi.addMonths(-12).toString(Qt::ISODate) + QLatin1Char('\''))
                       .replace(QStringLiteral(":AL"), QLatin1Char('\'') + oggi.toString(Qt::ISODate) + QLatin1Char('\'')));
            tr.commit();
            return banco::Millisecondi(c);
        },
        [&] {
            // A fresh snapshot, as a user's new calculation has: the floor's rows are seen.
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
            warf::TCalcoloRiordino c(dm, nullptr);
            QElapsedTimer m;
            // Where the time goes: the first and last row of each phase.
            double primo[4] = {0, 0, 0, 0}, ultimo[4] = {0, 0, 0, 0};
            c.DopoRiga = [&](int fase, qint64 righe) {
                const double ora = banco::Millisecondi(m);
                if (righe == 1) primo[fase] = ora;
                ultimo[fase] = ora;
                return true;
            };
            raccogli({"RIORDIN"});
            m.start();
            if (!c.Calcola(inchiesta, oggi))
                b.Fallito("bench_riordino_calcola", QStringLiteral("Calcola answered false: ") +
                                                        b.Messaggi().texts().join(QLatin1Char('|')));
            const double fine = banco::Millisecondi(m);
            if (qEnvironmentVariableIsSet("BENCH_FASI"))
                banco::Banco::Dettaglio("phases: 1 %.0f-%.0f, 2 %.0f-%.0f, 3 %.0f-%.0f, end %.0f ms", primo[1], ultimo[1],
                                        primo[2], ultimo[2], primo[3], ultimo[3], fine);
            return fine;
        },
        [&]() -> QString {
            const qint64 n = conta(QStringLiteral("SELECT COUNT(*) FROM RIORDIN WHERE PROPOSTARIORDINO IS NOT NULL"));
            return n == articoli ? QString() : QStringLiteral("%1 proposals of %2 articles").arg(n).arg(articoli);
        });

    // ------------------------------------------------------------ Crea Ord.
    // The proposals: the first 2,000 articles, 50 for each supplier.
    {
        plat::Transaction tr(&db);
        tr.start();
        esegui(db, tr, QStringLiteral("DELETE FROM RIORDIN"));
        esegui(db, tr,
               QStringLiteral("INSERT INTO RIORDIN (CODICE, CODICEARTICOLO2, DESCRIZIONE, CODICEFORNITORE, PROPOSTARIORDINO, "
                              "BLOCCATO) SELECT FIRST %1 CODICE, CODICE2, DESCRIZIONE1, FORNITORE, 3, '0' FROM ANAMAG "
                              "WHERE CODICE STARTING WITH 'R' ORDER BY CODICE")
                   .arg(kProposte));
        tr.commit();
    }
    raccogli({"RIORDIN"});
    ctx->IBDatabase2.databaseName = listino.databaseName;
    ctx->IBDatabase2.params = listino.params;
    ctx->IBDatabase2.connect();
    b.Risposta(QStringLiteral("Creare gli ordini?"), plat::mrYes);
    b.Atteso(QStringLiteral("Creazione effettuata"));
    const qint64 primoOrdine = conta(QStringLiteral("SELECT GEN_ID(IDORDFCOUNTER, 0) FROM RDB$DATABASE"));
    // Every run's orders removed after its check, outside the time.
    auto rimuovi = [&] {
        plat::Transaction tr(&db);
        tr.start();
        esegui(db, tr, QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO > %1").arg(primoOrdine));
        esegui(db, tr, QStringLiteral("DELETE FROM ORDF WHERE ID > %1").arg(primoOrdine));
        tr.commit();
        raccogli({"RIGHEORDF", "ORDF"});
    };
    // The floor of "Crea Ord.": the same 40 headers and 2,000 rows written by
    // prepared INSERTs in one transaction; with `letture`, the reads the
    // rows' values come from inside the time as well: the proposals with
    // their register columns, each supplier's row, and for each supplier its
    // articles' price-list rows and the purchases of those the list does not
    // price, each by one statement over its codes, bound as parameters and
    // prepared once a run as the work's own statements are (a text written
    // with its codes is prepared again for every supplier, which made this
    // floor slower than the work); without, the proposals are read outside
    // the time.
    auto pavimentoOrdini = [&](bool letture) {
        plat::Transaction tr(&db);
        tr.start();
        std::vector<std::pair<QString, QString>> righe;
        QElapsedTimer c;
        if (letture) c.start();
        {
            plat::Statement s(&db, &tr);
            s.setSql(letture ? QStringLiteral("SELECT A.CODICEFORNITORE, A.CODICE, B.UDM, B.PREZZOLISTINOFORNITORE, "
                                              "B.PREZZOACQUISTONETTO, B.SCONTO1, B.CODIVA FROM RIORDIN A LEFT JOIN ANAMAG B "
                                              "ON B.CODICE = A.CODICE ORDER BY A.CODICEFORNITORE, A.CODICE")
                             : QStringLiteral("SELECT CODICEFORNITORE, CODICE FROM RIORDIN ORDER BY CODICEFORNITORE, CODICE"));
            for (s.execQuery(); !s.eof(); s.next()) righe.emplace_back(s.field(0).asString(), s.field(1).asString());
            s.close();
        }
        if (letture) {
            plat::Transaction trl(&ctx->IBDatabase2);
            trl.start();
            plat::Statement forn(&db, &tr), acquisti(&db, &tr), listinoRighe(&ctx->IBDatabase2, &trl);
            forn.setSql(QStringLiteral("SELECT RAGSOC, INDIRIZZO, CAP, CITTA, PROVINCIA, NAZIONE, CODICEPAGAMENTO FROM "
                                       "FORNITO WHERE CODICE = :C"));
            // `modello` with one mark per code (`codici`, bound by position
            // after `primi` values), its preparation kept while the count of
            // codes stays the same: each text is prepared once a run.
            auto leggi = [](plat::Statement& st, const QString& modello, const QVariantList& primi, const QStringList& codici,
                            const std::function<void(const plat::Statement&)>& riga) {
                QStringList segni;
                for (qsizetype i = 0; i < codici.size(); ++i) segni << QStringLiteral(":V%1").arg(i);
                st.setSql(modello.arg(segni.join(QLatin1Char(','))));
                int n = 0;
                for (const QVariant& v : primi) st.setParamAt(n++, v);
                for (const QString& codice : codici) st.setParamAt(n++, codice);
                for (st.execQuery(); !st.eof(); st.next()) riga(st);
                st.close();
            };
            for (size_t k = 0; k < righe.size();) {
                const QString f = righe[k].first;
                QStringList codici;
                for (; k < righe.size() && righe[k].first == f; ++k) codici << righe[k].second;
                forn.setParam(QStringLiteral("C"), f);
                forn.execQuery();
                forn.close();
                QSet<QString> listati;
                leggi(listinoRighe,
                      QStringLiteral("SELECT CODICE, ESTENSIONE, CODICEART2, PRACQNETTO, PRLISTINO, SCONTO1, SCONTO2, SCONTO3, "
                                     "ID, CODICEFORN FROM LISTINO WHERE CODICE IN (%1)"),
                      {}, codici, [&](const plat::Statement& r) {
                          if (r.field(9).asString() == f) listati.insert(r.field(0).asString());
                      });
                // The purchases of the articles the list does not price.
                QStringList resto;
                for (const QString& codice : codici)
                    if (!listati.contains(codice)) resto << codice;
                if (resto.isEmpty()) continue;
                leggi(acquisti,
                      QStringLiteral("SELECT CODICEARTICOLO, PREZZO FROM MOVMAG WHERE CODICEFORNITORE = :F AND "
                                     "CODICEARTICOLO IN (%1) AND PREZZO > 0"),
                      {f}, resto, [](const plat::Statement&) {});
            }
            trl.commit();
        } else {
            c.start();
        }
        plat::Statement testata(&db, &tr), riga(&db, &tr);
        testata.setSql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                                      "RAGSOCDEST, INDIRIZZODEST, CAPDEST, CITTADEST, PROVINCIADEST, TOTALEIMPONIBILE, FATTURATO, STAMPATO, "
                                      "SCARICATO, OPERATORE) VALUES (GEN_ID(IDORDFCOUNTER, 1), 'OFA', :D, :N, 'OFAV', :F, "
                                      ":R, :I, '20100', 'Milano', 'MI', 0, 0, '0', 0, 1) RETURNING ID"));
        riga.setSql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, CODICEARTICOLOCLIFOR, "
                                   "DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES "
                                   "(:ID, :NR, :C, :C2, :DE, 'PZ', 3, 10, 10, 27, 22)"));
        QString fornitore;
        qint64 id = 0;
        int nriga = 0, numero = 0;
        for (const auto& [f, codice] : righe) {
            if (f != fornitore) {
                fornitore = f;
                testata.setParam(QStringLiteral("D"), oggi);
                testata.setParam(QStringLiteral("N"), QStringLiteral("%1").arg(++numero, 4, 10, QLatin1Char('0')));
                testata.setParam(QStringLiteral("F"), f);
                testata.setParam(QStringLiteral("R"), QStringLiteral("Fornitore ") + f);
                testata.setParam(QStringLiteral("I"), QStringLiteral("Via Roma ") + f);
                testata.execQuery();
                id = testata.field(0).asInt64();
                testata.close();
                nriga = 0;
            }
            riga.setParam(QStringLiteral("ID"), id);
            riga.setParam(QStringLiteral("NR"), ++nriga);
            riga.setParam(QStringLiteral("C"), codice);
            riga.setParam(QStringLiteral("C2"), QStringLiteral("F-") + codice);
            riga.setParam(QStringLiteral("DE"), QStringLiteral("Articolo ") + codice);
            riga.execute();
            riga.close();
        }
        tr.commit();
        const double ms = banco::Millisecondi(c);
        rimuovi();
        return ms;
    };
    const auto creaOrdini = [&] {
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        warf::TOrdiniRiordino o(dm, nullptr);
        QElapsedTimer c;
        c.start();
        const int n = o.Crea({false, QString(), oggi});
        const double ms = banco::Millisecondi(c);
        if (n != kFornitori)
            b.Fallito("bench_riordino_ordini", QStringLiteral("%1 orders of %2: ").arg(n).arg(kFornitori) +
                                                   b.Messaggi().texts().join(QLatin1Char('|')));
        return ms;
    };
    const auto verificaOrdini = [&]() -> QString {
        const qint64 ordini = conta(QStringLiteral("SELECT COUNT(*) FROM ORDF WHERE ID > %1").arg(primoOrdine));
        const qint64 righe = conta(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDF WHERE CODICEDOCUMENTO > %1 AND "
                                                      "PREZZOUNITARIO > 0").arg(primoOrdine));
        rimuovi();
        if (ordini != kFornitori || righe != kProposte)
            return QStringLiteral("%1 orders and %2 priced rows").arg(ordini).arg(righe);
        return QString();
    };
    b.Informazione("bench_riordino_ordini", "the same 40 headers and 2,000 rows by prepared INSERTs, one transaction", volte,
                   [&] { return pavimentoOrdini(false); }, creaOrdini, verificaOrdini);
    b.Figura("bench_riordino_ordini_letture", 3,
             "the proposals with their register columns, each supplier's row, its articles' price-list rows and purchases "
             "read, and the same 40 headers and 2,000 rows by prepared INSERTs, one transaction",
             volte, [&] { return pavimentoOrdini(true); }, creaOrdini, verificaOrdini);
    ctx->IBDatabase2.disconnect();
    delete *modulo;
    delete modulo;
    listino.disconnect();
    a.TearDown();
    return 0;
}
