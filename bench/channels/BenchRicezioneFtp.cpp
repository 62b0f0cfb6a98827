// The reception of the partner's orders from its FTP folder: 100 order
// files of 5 serials each (two rows, 3 and 2 pieces of two articles) on a
// register of 100,000 serials of 200 articles, each order becoming a new
// customer, a portal session of free serials and a committed customer
// order. The figure is the reception of the downloaded files, its transfer
// left out; beside it the floor: the plain indexed fetch of the same 500
// serials (the first free ones of each row's article by one prepared
// statement), kept for information: the result's commits exceed it. So
// does a second one, the same fetch and the same rows in every table the
// work writes, by prepared statements, each order committed in three
// transactions (`_tre_commit`, INFO): its session, its confirmation, its
// commitment. The goal, 2.5, stands beside the least the reception's result
// needs, `_cinque_commit`: the same, each order also committing on its own
// the log row of the semaphore that holds its series while it is numbered,
// when the series is taken and when it is let go. The rows each side wrote,
// table by table, are counted by the engine and printed, with the floor's phases.
// Printed apart on the error stream: the processing library's calls per
// order outside and within a run, a commit alone, the transfer alone
// (list, download and move of the 100 files on the local FTP service, once
// connected) and the whole "Scarica ordini" click, transfer included.
//
// Usage: bench_ricezione_ftp [orders] [runs] (default 100, 5).
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "channels/data/SchemaPortale.h"
#include "channels/portal/OrdiniPortale.h"
#include "channels/web/JovWeb.h"
#include "channels/web/RicezioneOrdini.h"
#include "documents/core/editor/ChiamataVelmoElab.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/TempDir.h"
#include "testing/servers/ServerFtp.h"

using namespace misure_documenti;

namespace {

const QString kUtente = QStringLiteral("negozio");
const QString kPassword = QStringLiteral("Banco!ftp7");
constexpr int kArticoli = 200;
// The entry of a count of written rows that holds its transaction's number.
const QString kTransazioni = QStringLiteral(" transactions");

// Order `n`'s file: rows of articles 2n-1 (3 pieces) and 2n (2 pieces),
// as the partner's export writes them.
QByteArray fileOrdine(int n)
{
    QByteArray t = "\"ID\",\"Etichetta\",\"Data\",\"Email\",\"Nome\",\"Note\",\"Pagamento\",\"Articolo\",\"Descrizione\","
                   "\"Indirizzo\",\"Citta\",\"CAP\",\"Telefono\",\"Nazione\",\"Quantita\"\n";
    const int articoli[2] = {2 * n - 1, 2 * n};
    const char* quantita[2] = {"3.0", "2.0"};
    for (int i = 0; i < 2; ++i)
        t += QStringLiteral("\"#B-%1\",\"Web %1\",\"31/12/2026\",\"cliente%1@esempio.it\",\"Cliente %1\",\"\",\"PayPal\","
                            "\"%2\",\"Articolo\",\"Via Roma %1\",\"Trento\",\"38100\",\"0461 %1\",\"IT\",\"%3\"\n")
                 .arg(n)
                 .arg(10000000 + (articoli[i] - 1) % kArticoli + 1)
                 .arg(QLatin1String(quantita[i]))
                 .toUtf8();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_ricezione_ftp");
    plat::setLibraryFormats();
    const int ordini = argc > 1 ? std::clamp(atoi(argv[1]), 1, kArticoli / 2) : 100;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int registro = 100000;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaPortale(s);
        a.inst.applyCompanySchema(s);
    }
    {
        // The register's article index, as an installation has it.
        warf::Schema s;
        warf::DichiaraSchemaInventario(s);
        a.inst.applyCompanySchema(s);
    }
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), a.inst.companyFolder());
    plat::setProgramFolder(a.inst.programFolder());
    QFile::remove(a.inst.programFolder() + QStringLiteral("VelmoElab.so"));
    if (!QFile::link(QStringLiteral(VELMOELAB_SO), a.inst.programFolder() + QStringLiteral("VelmoElab.so"))) {
        std::fprintf(stderr, "cannot link %s\n", VELMOELAB_SO);
        b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    }
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR1', 'DCAR', 4, 1)"));
    a.sql(QStringLiteral("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO) VALUES ('ORD', 'ORDV', 1)"));
    // The orders' series commits in the serials' warehouse, as an
    // installation links them.
    a.sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'ORD'"));
    a.sql(QStringLiteral("INSERT INTO AGENTI (CODICE, USERNAME, EMAIL) VALUES ('4', 'agente4', 'agente4@esempio.it')"));
    // The articles P001.. with their second codes 10000001.., and the
    // register: the serials of each article spread over the whole range.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, CODICE2, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, "
                         "1), 'P' || LPAD(:I, 3, '0'), 10000000 + :I, 'Articolo ' || :I, 'PZ', 22); I = I + 1; END END")
              .arg(kArticoli));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, RIFLINEADOCINGRESSO, PRESENTE) "
                         "VALUES (:I, 'S' || LPAD(:I, 7, '0'), 'P' || LPAD(MOD(:I - 1, %2) + 1, 3, '0'), 'CAR1', 1); "
                         "I = I + 1; END END")
              .arg(registro)
              .arg(kArticoli));
    a.impostazione(QStringLiteral("InizioRangeClienti1"), QStringLiteral("50000"));
    a.impostazione(QStringLiteral("FineRangeClienti1"), QStringLiteral("59999"));

    testing_support::TempFolder remoto, locale, esportazione;
    QDir(remoto.path()).mkpath(QStringLiteral("ordini"));
    QDir(remoto.path()).mkpath(QStringLiteral("elaborati"));
    testing_support::ServerFtp server(kUtente, kPassword, remoto.path());
    if (server.Porta() == 0) {
        std::fprintf(stderr, "FTP service: %s\n", qPrintable(server.Errori()));
        b.Fallito(QStringLiteral("the local FTP service did not start"));
    }
    warf::TTabXForm** slot = a.contesto(a.utente);
    warf::TTabXForm& ctx = **slot;
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, QString>>{
             {"ZQFCODAGENTE", QStringLiteral("4")},
             {"ZQFLINEARICEVIWEB", QStringLiteral("ORD")},
             {"ZQFPERCORSOFILEEXPORT", esportazione.path() + QLatin1Char('/')},
             {"HOSTFTP", server.Host()},
             {"FTPSCARICAORDPERCFTP", QStringLiteral("ordini")},
             {"FTPSCARICAORDPERCLOCALE", locale.path() + QLatin1Char('/')},
             {"FTPSCARICATIORDPERCFTP", QStringLiteral("/elaborati/")},
             {"USERFTP", kUtente},
             // The local service has no TLS.
             {"ConsentiTrasferimentiInChiaro", QStringLiteral("1")}})
        ctx.SettaValoreTabX(QString::fromLatin1(k), v, true);
    warf::SettaValoreTabXProtetto(&ctx, QStringLiteral("PWDFTP"), kPassword, true);
    b.Dettaglio("%d orders of 5 serials, %d serials of %d articles in the register", ordini, registro, kArticoli);

    QList<QByteArray> file;
    for (int n = 1; n <= ordini; ++n) file << fileOrdine(n);
    auto nome = [](int n) { return QStringLiteral("ordine-%1.csv").arg(n, 3, 10, QLatin1Char('0')); };
    auto deponi = [&](const QString& cartella) {
        for (int n = 1; n <= ordini; ++n) {
            QFile f(QDir(cartella).filePath(nome(n)));
            f.open(QIODevice::WriteOnly);
            f.write(file.at(n - 1));
        }
    };
    auto svuota = [](const QString& cartella) {
        QDir d(cartella);
        for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
    };
    // What a run received taken away: the same serials are free again.
    auto pulisci = [&] {
        ctx.IBTransaction1.commitRetaining();
        a.sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC IN (SELECT ID FROM ORDC)"));
        a.sql(QStringLiteral("DELETE FROM RIGHEORDC"));
        a.sql(QStringLiteral("DELETE FROM ORDC"));
        a.sql(QStringLiteral("DELETE FROM P_STOINSCAR"));
        a.sql(QStringLiteral("DELETE FROM P_ORDINI"));
        a.sql(QStringLiteral("DELETE FROM CLIENTI WHERE CODICE STARTING WITH '5'"));
        svuota(remoto.file(QStringLiteral("ordini")));
        svuota(remoto.file(QStringLiteral("elaborati")));
        svuota(locale.path());
        ctx.IBTransaction1.restart();
    };
    auto verifica = [&]() -> QString {
        ctx.IBTransaction1.restart();
        const QString n = a.val(QStringLiteral("SELECT COUNT(DISTINCT RIFIDDOC) FROM MOVORD"));
        const QString r = a.val(QStringLiteral("SELECT COUNT(DISTINCT SERIALE) FROM RIGHEORDC"));
        if (n != QString::number(ordini) || r != QString::number(ordini * 5))
            return QStringLiteral("%1 committed orders of %2, %3 serials of %4").arg(n).arg(ordini).arg(r).arg(ordini * 5);
        return QString();
    };

    warf::TOrdiniPortaleForm portale(nullptr, slot);
    // The floor: the free serials of each row's article, as many as it asks,
    // by one prepared statement on the article's index.
    auto pavimento = [&] {
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&ctx.IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT FIRST (:Q) CODICEBARCODE FROM ANASERMAG WHERE CODICEARTICOLO = :A AND PRESENTE = 1 "
                                 "ORDER BY CODICEBARCODE"));
        st.prepare();
        int letti = 0;
        for (int n = 1; n <= ordini; ++n)
            for (int i = 0; i < 2; ++i) {
                st.setParam(QStringLiteral("Q"), 3 - i);
                st.setParam(QStringLiteral("A"), QStringLiteral("P%1").arg((2 * n - 1 + i - 1) % kArticoli + 1, 3, 10,
                                                                            QLatin1Char('0')));
                for (st.execQuery(); !st.eof(); st.next()) ++letti;
                st.close();
            }
        tr.commit();
        const double ms = millisecondi(t);
        if (letti != ordini * 5) std::fprintf(stderr, "floor read %d serials\n", letti);
        return ms;
    };
    // The rows written on the archive, table by table (inserts, updates,
    // deletes), as the engine counts them for every attachment open now.
    using Censimento = std::map<QString, std::array<qint64, 3>>;
    auto censimento = [&] {
        Censimento c;
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.start();
        plat::Statement st(&ctx.IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), SUM(R.MON$RECORD_INSERTS), SUM(R.MON$RECORD_UPDATES), "
                                 "SUM(R.MON$RECORD_DELETES) FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
                                 "T.MON$RECORD_STAT_ID WHERE T.MON$STAT_GROUP = 1 AND T.MON$TABLE_NAME NOT STARTING WITH 'RDB$' "
                                 "AND T.MON$TABLE_NAME NOT STARTING WITH 'MON$' GROUP BY 1"));
        for (st.execQuery(); !st.eof(); st.next())
            c[st.field(0).asString()] = {st.field(1).asInt64(), st.field(2).asInt64(), st.field(3).asInt64()};
        st.close();
        // And the number of this count's own transaction.
        st.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        st.execQuery();
        c[kTransazioni] = {st.field(0).asInt64(), 0, 0};
        st.close();
        tr.commit();
        return c;
    };
    // What was written between two counts, said on one line.
    auto scritto = [](const Censimento& prima, const Censimento& dopo) {
        Censimento d;
        for (const auto& [t, n] : dopo) {
            const auto p = prima.find(t);
            std::array<qint64, 3> x = n;
            if (p != prima.end())
                for (int i = 0; i < 3; ++i) x[i] -= p->second[i];
            if (x[0] || x[1] || x[2]) d[t] = x;
        }
        return d;
    };
    auto testoCensimento = [](const Censimento& c) {
        QStringList r;
        for (const auto& [t, n] : c)
            if (t != kTransazioni) r << QStringLiteral("%1 %2/%3/%4").arg(t).arg(n[0]).arg(n[1]).arg(n[2]);
        const auto tr = c.find(kTransazioni);
        // Between two counts: the transactions started on the archive, the
        // second count's own left out.
        if (tr != c.end()) r << QStringLiteral("in %1 transactions").arg(tr->second[0] - 1);
        return r.join(QStringLiteral(", "));
    };
    // The checksum of the rows of `tabelle` (our table names) as they stand,
    // their times left out: two builds that leave the same rows give the
    // same one.
    auto impronta = [&](const Censimento& tabelle) {
        QCryptographicHash h(QCryptographicHash::Md5);
        plat::Transaction tr(&ctx.IBDatabase1);
        tr.start();
        for (const auto& [t, n] : tabelle) {
            if (t == kTransazioni) continue;
            plat::Statement st(&ctx.IBDatabase1, &tr);
            st.setSql(QStringLiteral("SELECT * FROM ") + t);
            QStringList righe;
            for (st.execQuery(); !st.eof(); st.next()) {
                QStringList r;
                for (int i = 0; i < st.fieldCount(); ++i) {
                    const plat::FieldType k = st.fieldDef(i).type;
                    if (k == plat::FieldType::Timestamp || k == plat::FieldType::Time) continue;
                    r << (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString());
                }
                righe << r.join(QLatin1Char('|'));
            }
            st.close();
            righe.sort();
            h.addData(t.toUtf8());
            h.addData(righe.join(QLatin1Char('\n')).toUtf8());
        }
        tr.commit();
        return QString::fromLatin1(h.result().toHex());
    };
    // The work: the downloaded files read and received, one after the other,
    // within one run of the processing library as "Scarica ordini" has it;
    // `prima` runs before it starts, `allaFine` while the run is still open
    // (its attachment too).
    auto ricevi = [&](const std::function<void()>& prima, const std::function<void()>& allaFine) {
        pulisci();
        warf::TOrdiniPortaleFTPForm f(&portale, slot, true);
        if (prima) prima();
        QElapsedTimer t;
        t.start();
        {
            warf::TLottoVelmoElab lotto(QStringLiteral("l'impegno di magazzino"));
            for (int n = ordini; n >= 1; --n) {
                const warf::OrdineFTP o = warf::LeggiOrdineFTP(file.at(n - 1));
                if (f.ScaricaOrdineEsegui(o, 0) <= 0)
                    std::fprintf(stderr, "order %d: %s\n", n, qPrintable(f.MemoLog->toPlainText()));
            }
            if (allaFine) allaFine();
        }
        return millisecondi(t);
    };
    auto ricezione = [&] { return ricevi({}, {}); };
    b.Informazione("bench_ricezione_ftp", "the plain indexed fetch of the same serials", volte, pavimento, ricezione, verifica);
    // The floor of what the reception leaves, order by order in the three
    // transactions a received order commits (its session before the
    // confirmation, the confirmation, the library's commitment on what the
    // confirmation committed): the same rows in every table the work writes,
    // by prepared statements, the serials by the fetch above. Each order's
    // customer, its five session rows and its portal order; its customer
    // order, whole in one INSERT, with five rows and the session's status;
    // five commitment movements, the two articles' progressives and the
    // order's commitment mark. `conta`, when given, gets the floor's own
    // count of rows written. With `semaforo` also what the numbering of the
    // order's series commits on its own, as the semaphores do: its log row
    // when the series is taken, before the confirmation, and the release
    // time on it after the confirmation's commit, each committed alone.
    struct FasiPavimento {
        double sessione = 0, conferma = 0, impegno = 0, commit = 0;
    } fasi;
    auto scrittureOrdine = [&](Censimento* conta, bool semaforo) {
        QString apertura;
        {
            plat::Transaction tr(&ctx.IBDatabase1);
            tr.start();
            plat::Statement st(&ctx.IBDatabase1, &tr);
            st.setSql(QStringLiteral("SELECT FIRST 1 IDAPERTURA FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = 'P001'"));
            st.execQuery();
            if (!st.eof()) apertura = st.field(0).asString();
            st.close();
            tr.commit();
        }
        if (apertura.isEmpty()) b.Fallito("bench_ricezione_ftp_tre_commit", QStringLiteral("no progressives to update"));
        Censimento prima;
        if (conta) prima = censimento();
        plat::Transaction tr(&ctx.IBDatabase1);
        auto prepara = [&](const char* sql) {
            auto st = std::make_unique<plat::Statement>(&ctx.IBDatabase1, &tr);
            st->setSql(QString::fromLatin1(sql));
            return st;
        };
        auto esegui = [](plat::Statement& st, std::initializer_list<std::pair<const char*, QVariant>> p) {
            for (const auto& [k, v] : p) st.setParam(QString::fromLatin1(k), v);
            st.execQuery();
            st.close();
        };
        auto liberi = prepara("SELECT FIRST (:Q) CODICEBARCODE FROM ANASERMAG WHERE CODICEARTICOLO = :A AND PRESENTE = 1 "
                              "ORDER BY CODICEBARCODE");
        auto cliente = prepara("INSERT INTO CLIENTI (CODICE, CODIVAABITUALE, RAGSOC, INDIRIZZO, CAP, CITTA, NAZIONE, TELEFONO1, "
                               "INFO1, EMAIL) VALUES (:C, '22', :R, :I, '38100', 'Trento', 'IT', :T, 'ORD', :E)");
        auto barcode = prepara("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, STATUS) "
                               "VALUES (GEN_ID(P_STOINSCAR, 1), :S, CURRENT_TIMESTAMP, :B, 1, 1)");
        auto ordinePortale = prepara("INSERT INTO P_ORDINI (IDSESSIONE, IDUTENTE, IDAGENTE, CODDEST, DATAORAORDINE, EMAILUTENTE, "
                                     "TESTOMAIL, NOTEORDINE, NUMEROORDINE, STATUS, MAGAZZINO, NATURA, ID_RIF_ORIG) VALUES (:S, "
                                     "NULL, 4, :C, CURRENT_TIMESTAMP, 'agente4@esempio.it', :N, :N, :S, 'CONFERMA AGE', 1, "
                                     "'WEBZQF', :O)");
        auto testata = prepara("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, FATTURATO, STAMPATO, "
                               "SCARICATO, OPERATORE, SERDOC, CODICECLIENTE, INFO1, AGENTE, RIFDATAWEB, RIFIDWEB, RIFNUMWEB, NOTE) "
                               "VALUES (:ID, 'ORD', CURRENT_DATE, :NUM, 'ORDV', '0', '0', 0, 1, :SERDOC, :C, :O, 4, "
                               "CURRENT_TIMESTAMP, :S, :S, :N)");
        auto riga = prepara("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                            "SERIALE) VALUES (:ID, :R, :A, :D, 'PZ', 1, :B)");
        auto stato = prepara("UPDATE P_ORDINI SET STATUS = 'AUTORIZZATO', RIFIDORDCONFERMA = :ID WHERE IDSESSIONE = :S");
        auto movimento = prepara("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, "
                                 "RIFDATADOC, RIFNUMDOC, RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, QUANTITAORDINATA, PREZZO, "
                                 "NUMEROSERIALE, QUANTITAEVASA, QUANTITAANNULLATA, DATAREGISTRAZIONE) VALUES "
                                 "(GEN_ID(IDMOVORDCOUNTER, 1), 1, 'IMP', CURRENT_DATE, :NOME, :ID, 'ORD', CURRENT_DATE, :NUM, "
                                 ":R, :C, :A, 1, 0, :B, 0, 0, CURRENT_DATE)");
        auto progressivo = prepara("UPDATE PROGMAG SET ORDINICLI = COALESCE(ORDINICLI, 0) + :Q WHERE MAGAZZINO = 1 AND "
                                   "IDAPERTURA = :APE AND CODICE = :A AND ESTENSIONE IS NULL");
        auto segna = prepara("UPDATE ORDC SET SCARICATO = 1 WHERE ID = :ID");
        plat::Transaction trLog(&ctx.IBDatabase1);
        trLog.params = {QStringLiteral("concurrency"), QStringLiteral("nowait")};
        auto preparaLog = [&](const char* sql) {
            auto st = std::make_unique<plat::Statement>(&ctx.IBDatabase1, &trLog);
            st->setSql(QString::fromLatin1(sql));
            return st;
        };
        auto presa = preparaLog("INSERT INTO SEMAFORI_LOG (ID, DATAORA, OPERATORE, SITUAZIONE, DETTAGLIOSITUAZIONE, "
                                "SITUAZIONEOCCUPATA) VALUES (:ID, CURRENT_TIMESTAMP, 1, 'NUMDOC_ORDC_ORD', 'ORD', 0)");
        auto rilascio = preparaLog("UPDATE SEMAFORI_LOG SET DATAORALIBERAZIONE = CURRENT_TIMESTAMP WHERE ID = :ID");
        auto registra = [&](plat::Statement& st, int n) {
            trLog.start();
            esegui(st, {{"ID", -n}});
            trLog.commit();
        };
        auto articolo = [](int n, int i) {
            return QStringLiteral("P%1").arg((2 * n - 1 + i - 1) % kArticoli + 1, 3, 10, QLatin1Char('0'));
        };
        fasi = {};
        QElapsedTimer t, fase;
        t.start();
        fase.start();
        auto chiudi = [&](double& scrittura) {
            scrittura += millisecondi(fase);
            fase.start();
            tr.commit();
            fasi.commit += millisecondi(fase);
            fase.start();
        };
        for (int n = 1; n <= ordini; ++n) {
            const int s = 800000 + n, id = 800000 + n;
            const QString c = QStringLiteral("59%1").arg(n, 3, 10, QLatin1Char('0'));
            const QString o = QStringLiteral("B-%1").arg(n);
            const QString note = QStringLiteral("ORDINE ZQF ID B-%1 - Web %1").arg(n);
            const QString num = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            tr.start();
            QStringList seriali[2];
            for (int i = 0; i < 2; ++i) {
                liberi->setParam(QStringLiteral("Q"), 3 - i);
                liberi->setParam(QStringLiteral("A"), articolo(n, i));
                for (liberi->execQuery(); !liberi->eof(); liberi->next()) seriali[i] << liberi->field(0).asString();
                liberi->close();
            }
            esegui(*cliente, {{"C", c}, {"R", QStringLiteral("Cliente %1").arg(n)}, {"I", QStringLiteral("Via Roma %1").arg(n)},
                              {"T", QStringLiteral("0461 %1").arg(n)}, {"E", QStringLiteral("cliente%1@esempio.it").arg(n)}});
            for (const QStringList& l : seriali)
                for (const QString& x : l) esegui(*barcode, {{"S", s}, {"B", x}});
            esegui(*ordinePortale, {{"S", s}, {"C", c}, {"N", note}, {"O", o}});
            chiudi(fasi.sessione);
            if (semaforo) registra(*presa, n);
            tr.start();
            esegui(*testata, {{"ID", id}, {"NUM", num}, {"SERDOC", QStringLiteral("ORD%1").arg(id)}, {"C", c}, {"O", o},
                              {"S", s}, {"N", note}});
            int r = 0;
            for (int i = 0; i < 2; ++i)
                for (const QString& x : seriali[i])
                    esegui(*riga, {{"ID", id}, {"R", ++r}, {"A", articolo(n, i)}, {"D", QStringLiteral("Articolo ") + articolo(n, i)},
                                   {"B", x}});
            esegui(*stato, {{"ID", id}, {"S", s}});
            chiudi(fasi.conferma);
            if (semaforo) registra(*rilascio, n);
            tr.start();
            r = 0;
            for (int i = 0; i < 2; ++i) {
                for (const QString& x : seriali[i])
                    esegui(*movimento, {{"NOME", QStringLiteral("ORD.C. ") + num}, {"ID", id}, {"NUM", num}, {"R", ++r},
                                        {"C", c}, {"A", articolo(n, i)}, {"B", x}});
                esegui(*progressivo, {{"Q", 3 - i}, {"APE", apertura}, {"A", articolo(n, i)}});
            }
            esegui(*segna, {{"ID", id}});
            chiudi(fasi.impegno);
        }
        const double ms = millisecondi(t);
        if (conta) *conta = scritto(prima, censimento());
        // The progressives as they were, and the rows taken away.
        tr.start();
        for (int n = 1; n <= ordini; ++n)
            for (int i = 0; i < 2; ++i) esegui(*progressivo, {{"Q", i - 3}, {"APE", apertura}, {"A", articolo(n, i)}});
        tr.commit();
        for (auto* st : {&liberi, &cliente, &barcode, &ordinePortale, &testata, &riga, &stato, &movimento, &progressivo, &segna,
                         &presa, &rilascio})
            st->reset();
        a.sql(QStringLiteral("DELETE FROM SEMAFORI_LOG WHERE ID < 0"));
        a.sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC > 800000 AND RIFIDDOC <= 900000"));
        a.sql(QStringLiteral("DELETE FROM RIGHEORDC WHERE CODICEDOCUMENTO > 800000 AND CODICEDOCUMENTO <= 900000"));
        a.sql(QStringLiteral("DELETE FROM ORDC WHERE ID > 800000 AND ID <= 900000"));
        a.sql(QStringLiteral("DELETE FROM P_STOINSCAR WHERE IDSESSIONE > 800000 AND IDSESSIONE <= 900000"));
        a.sql(QStringLiteral("DELETE FROM P_ORDINI WHERE IDSESSIONE > 800000 AND IDSESSIONE <= 900000"));
        a.sql(QStringLiteral("DELETE FROM CLIENTI WHERE CODICE STARTING WITH '59'"));
        return ms;
    };
    b.Informazione("bench_ricezione_ftp_tre_commit",
                   "the same serials fetched and the same rows written in every table by prepared statements, each order "
                   "in three transactions (its session, its confirmation, its commitment)",
                   volte, [&] { return scrittureOrdine(nullptr, false); }, ricezione, verifica);
    b.Figura("bench_ricezione_ftp_cinque_commit", 2.5,
             "the same serials fetched and the same rows written by prepared statements, each order in the five "
             "transactions it commits (its session, its series' semaphore log row, its confirmation, the log row's "
             "release, its commitment)",
             volte, [&] { return scrittureOrdine(nullptr, true); }, ricezione, verifica);
    {
        // One run of each counted, the work within its run of the library.
        Censimento prima, lavoro, pavimento;
        ricevi([&] { prima = censimento(); }, [&] { lavoro = scritto(prima, censimento()); });
        const QString firma = impronta(lavoro);
        const double ms = scrittureOrdine(&pavimento, true);
        b.Dettaglio("rows written (inserts/updates/deletes) by the work: %s; those tables' rows then (times left out) "
                    "have the checksum %s",
                    qPrintable(testoCensimento(lavoro)), qPrintable(firma));
        b.Dettaglio("by the floor: %s", qPrintable(testoCensimento(pavimento)));
        b.Dettaglio("the floor's run %.1f ms: the writes of the sessions %.1f, confirmations %.1f, commitments %.1f; the %d "
                    "commits %.1f (and %d one-row commits of the semaphore log)", ms,
                    fasi.sessione, fasi.conferma, fasi.impegno, 3 * ordini, fasi.commit, 2 * ordini);
    }
    // Of the work, the calls of the processing library: the received orders
    // taken back and committed again (a call on a committed order cancels
    // it), each call loading the library and opening its context, then the
    // same within one run, as a reception has them. Beside them what a
    // commit alone costs on this archive: one row updated and committed, as
    // many times as there are orders.
    {
        QStringList id;
        ctx.IBTransaction1.restart();
        plat::Statement st(&ctx.IBDatabase1, &ctx.IBTransaction1);
        st.setSql(QStringLiteral("SELECT ID FROM ORDC"));
        for (st.execQuery(); !st.eof(); st.next()) id << st.field(0).asString();
        st.close();
        ctx.IBTransaction1.commit();
        auto dueGiri = [&] {
            for (int giro = 0; giro < 2; ++giro)
                for (const QString& i : id) portale.ImpegnaOrd(i);
        };
        const double soli = banco::Cronometra(dueGiri);
        const double inLotto = banco::Cronometra([&] {
            warf::TLottoVelmoElab lotto(QStringLiteral("l'impegno di magazzino"));
            dueGiri();
        });
        const double commit = banco::Cronometra([&] {
            for (const QString& i : id) {
                plat::Transaction tr(&ctx.IBDatabase1);
                tr.start();
                plat::Statement u(&ctx.IBDatabase1, &tr);
                u.setSql(QStringLiteral("UPDATE ORDC SET STAMPATO = STAMPATO WHERE ID = :ID"));
                u.setParam(QStringLiteral("ID"), i.toLongLong());
                u.execQuery();
                u.close();
                tr.commit();
            }
        });
        const double n = std::max<double>(1, double(id.size()));
        b.Dettaglio("the processing library's calls on the %lld orders (a cancellation and a commitment each): %.1f ms an "
                    "order loading the library for each call, %.1f ms within one run; a one-row commit %.2f ms",
                    static_cast<long long>(id.size()), soli / n, inLotto / n, commit / n);
    }

    // Apart: the transfer alone, then the whole click.
    std::vector<double> trasferimenti, clic;
    for (int i = 0; i < banco::Banco::Volte(volte); ++i) {
        pulisci();
        deponi(remoto.file(QStringLiteral("ordini")));
        {
            warf::TJovWebForm jov(nullptr);
            jov.HostFTP = server.Host();
            jov.UserFTP = kUtente;
            jov.PwdFTP = kPassword;
            jov.TipoFTP = warf::TJovWebForm::MotoreIndy;
            jov.Passivo = true;
            jov.InChiaroConsentito = true;
            QPlainTextEdit memo;
            jov.Connetti(&memo);
            jov.CambiaDir(QStringLiteral("ordini"), &memo);
            QElapsedTimer t;
            t.start();
            QStringList lista;
            jov.ElencoTuttiFile(lista);
            for (const QString& n : lista) {
                jov.IdFTP1().Scarica(n, QDir(locale.path()).filePath(n));
                jov.IdFTP1().Rinomina(n, QStringLiteral("../elaborati/") + n);
            }
            trasferimenti.push_back(millisecondi(t));
            jov.Disconnetti(&memo);
            if (lista.size() != ordini) std::fprintf(stderr, "transfer listed %lld files\n", static_cast<long long>(lista.size()));
        }
        pulisci();
        deponi(remoto.file(QStringLiteral("ordini")));
        warf::TOrdiniPortaleFTPForm f(&portale, slot, true);
        clic.push_back(banco::Cronometra([&] { f.ButtonRiceviClick(); }));
        const QString manca = verifica();
        if (!manca.isEmpty())
            std::fprintf(stderr, "click: %s; its log:\n%s\n", qPrintable(manca), qPrintable(f.MemoFtp->toPlainText()));
    }
    b.Dettaglio("transfer alone (list, download and move of %d files, once connected) %.1f ms; the whole \"Scarica ordini\" click %.1f ms",
                ordini, banco::Mediana(trasferimenti), banco::Mediana(clic));
    pulisci();
    a.TearDown();
    return 0;
}
