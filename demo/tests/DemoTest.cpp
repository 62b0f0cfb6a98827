// The demo installation built by the real warfdemo program, and the real
// warfhost run from it.
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "framework/util/CodiciFiscali.h"

#include "demo/InstallazioneDemo.h"
#include "demo/tests/InstallazioneProva.h"
#include "host/DatabaseUtenti.h"
#include "host/EsportazioniElf.h"
#include "host/ModuloWarf.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/core/TempDir.h"

extern "C" void* fb_get_master_interface();
// Present only in a build with AddressSanitizer (its run-time's entry).
extern "C" void __asan_init() __attribute__((weak));

namespace {

using prova_demo::Esito;
using prova_demo::cartellaBin;
using prova_demo::contenuto;
using prova_demo::costruisci;
using prova_demo::esegui;

// LD_PRELOAD for the host driven by the pilot library. In a build with
// AddressSanitizer its run-time must be the first library of the process:
// it is preloaded before the pilot (which the run-time would otherwise
// follow, and refuse to start).
QString precaricaPilota()
{
    const QString pilota = QCoreApplication::applicationDirPath() + QStringLiteral("/libwarfpilotaprova.so");
    Dl_info info;
    if (&__asan_init == nullptr || dladdr(reinterpret_cast<void*>(&__asan_init), &info) == 0 || !info.dli_fname)
        return pilota;
    return QString::fromLocal8Bit(info.dli_fname) + QLatin1Char(':') + pilota;
}

// Every row of a select, its columns joined by "|" (null as "<null>").
QStringList righe(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(sql);
    st.execQuery();
    QStringList out;
    while (!st.eof()) {
        QStringList campi;
        for (int i = 0; i < st.fieldCount(); ++i) {
            const plat::Value v = st.field(i);
            campi << (v.isNull() ? QStringLiteral("<null>") : v.asString().trimmed());
        }
        out << campi.join(QLatin1Char('|'));
        st.next();
    }
    st.close();
    tr.commit();
    return out;
}

struct Archivio {
    plat::Database db;
    explicit Archivio(const QString& file)
    {
        db.databaseName = file;
        db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
        db.connect();
    }
    QStringList tabelle()
    {
        return righe(db, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                        "ORDER BY 1"));
    }
};

// What a rebuild must leave unchanged: users, parameters, registry rows and
// the tables of every archive.
QStringList fotografia(const QString& inst)
{
    QStringList f;
    {
        Archivio u(inst + QStringLiteral("/user/user.fdb"));
        f << righe(u.db, QStringLiteral("SELECT CODICE, NOMEUTENTE, PWDUTENTE, DITTA, PROFILOSICUREZZA, QORVINE "
                                        "FROM UTENTI ORDER BY CODICE"));
        f << righe(u.db, QStringLiteral("SELECT UTENTE, INTESTAZIONE, PARAMETRO, VALORE, PROGRESSIVO FROM TABQORVINE "
                                        "ORDER BY UTENTE, PROGRESSIVO"));
        f << righe(u.db, QStringLiteral("SELECT IDFINESTRA, UTENTE, FUNZIONE FROM VELMOLOGFUNZ ORDER BY 1"));
        f << u.tabelle();
    }
    for (const char* a : {"/ditta/archivio.fdb", "/listino/archivio.fdb"}) {
        Archivio d(inst + QLatin1String(a));
        f << QLatin1String(a) << d.tabelle();
    }
    return f;
}


TEST(Demo, CreaInstallazioneCompletaEUnaSecondaEsecuzioneNonCambiaIDati)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const Esito prima = costruisci(inst);
    ASSERT_EQ(prima.codice, 0) << prima.uscita.toStdString() << prima.errori.toStdString();
    // The first run tells what it made as counts, one short line each.
    for (const QString& riga : prima.uscita.split(QLatin1Char('\n')))
        EXPECT_LE(riga.size(), 300) << riga.left(200).toStdString();
    EXPECT_TRUE(prima.uscita.contains(QRegularExpression(QStringLiteral("Archivio ditta: \\d+ tabelle create"))))
        << prima.uscita.toStdString();

    // Programs, folders, empty dati.ini files.
    EXPECT_TRUE(QFileInfo(inst + QStringLiteral("/warfhost")).isExecutable());
    EXPECT_EQ(contenuto(inst + QStringLiteral("/libWarf.so")), contenuto(cartellaBin() + QStringLiteral("/libWarf.so")));
    for (const char* c : {"user", "ditta", "listino", "tmp", "bin", "immagini"})
        EXPECT_TRUE(QFileInfo(inst + QLatin1Char('/') + QLatin1String(c)).isDir()) << c;
    for (const char* f : {"/ditta/dati.ini", "/listino/dati.ini"}) {
        QFileInfo ini(inst + QLatin1String(f));
        EXPECT_TRUE(ini.isFile() && ini.size() == 0) << f;
    }
    // The chart templates and the fast text print's report of the query
    // tool, the ledger's layout and the instalment lists', under
    // "Directory bin".
    for (const char* f : {"/report/QGr01N.RPT", "/report/TEXT.rpt", "/report/StPartitario.LST", "/report/Scadenze.LST",
                          "/report/ScadenzeNote.LST", "/report/ScadenzeBonifici.LST", "/report/ScadenzeTotali.LST"}) {
        const QByteArray consegnato = contenuto(cartellaBin() + QLatin1String(f));
        EXPECT_FALSE(consegnato.isEmpty()) << f;
        EXPECT_EQ(contenuto(inst + QStringLiteral("/bin") + QLatin1String(f)), consegnato) << f;
    }
    EXPECT_EQ(QDir(inst + QStringLiteral("/bin/report")).entryList(QDir::Files).size(), 33);
    // The electronic-invoice senders and the intermediary's clients, in their
    // folders beside the host, with settings that name no service.
    for (const char* p : {"/TANZO/Tanzo", "/VIMER/Vimer", "/BlueNext/BlueNextClient",
                          "/BlueNext/BN.B2B.Library.Servizi.Pres_B2BInterop", "/BlueNext/base64"})
        EXPECT_TRUE(QFileInfo(inst + QLatin1String(p)).isExecutable()) << p;
    for (const char* f : {"/TANZO/Invio.ini", "/VIMER/Invio.ini", "/BlueNext/BlueNext.ini"})
        EXPECT_TRUE(contenuto(inst + QLatin1String(f)).endsWith("\nServizio=\n")) << f;
    // The engine kept its locks in the installation's own folder.
    EXPECT_FALSE(QDir(inst + QStringLiteral("/lock")).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    const QString c = QFileInfo(inst).absoluteFilePath() + QLatin1Char('/');
    const QString qorvine = QStringLiteral("[DEMO]\nArchivio=%1ditta/\nDirectory listino=%1listino/\n"
                                           "Directory file temporanei=%1tmp/\nDirectory tabelle temporanee=%1tmp/\n"
                                           "Directory bin=%1bin/\nPercorsoImmagini=%1immagini/\nMagazzinoCorrente=1\n"
                                           "UltimaLineaDDT=DDT1\nUltimaLineaDDTCar=DCAR1\nUltimaLineaORDC=ORDC1\n"
                                           "UltimaLineaFT=FT1\nUltimaLineaFTCar=FCAR1\nUltimaLineaORDF=ORDF1\n"
                                           "UltimaLineaCorrisp=CORR1\n")
                                .arg(c);
    {
        Archivio u(inst + QStringLiteral("/user/user.fdb"));
        EXPECT_EQ(righe(u.db, QStringLiteral("SELECT CODICE, NOMEUTENTE, PWDUTENTE, DITTA, PROFILOSICUREZZA FROM UTENTI "
                                             "ORDER BY CODICE")),
                  (QStringList{QStringLiteral("1|admin|<null>|DEMO|0"), QStringLiteral("2|lettore|lettore|DEMO|150"),
                               QStringLiteral("3|magazzino|magazzino|DEMO|0")}));
        for (int utente : {1, 2, 3}) {
            EXPECT_EQ(righe(u.db, QStringLiteral("SELECT PARAMETRO, VALORE, PROGRESSIVO FROM TABQORVINE "
                                                 "WHERE UTENTE = %1 AND INTESTAZIONE = 'DEMO' ORDER BY PROGRESSIVO")
                                      .arg(utente)),
                      (QStringList{QStringLiteral("Archivio|%1ditta/|1").arg(c),
                                   QStringLiteral("Directory listino|%1listino/|2").arg(c),
                                   QStringLiteral("Directory file temporanei|%1tmp/|3").arg(c),
                                   QStringLiteral("Directory tabelle temporanee|%1tmp/|4").arg(c),
                                   QStringLiteral("Directory bin|%1bin/|5").arg(c),
                                   QStringLiteral("PercorsoImmagini|%1immagini/|6").arg(c),
                                   QStringLiteral("MagazzinoCorrente|1|7"),
                                   QStringLiteral("UltimaLineaDDT|DDT1|8"), QStringLiteral("UltimaLineaDDTCar|DCAR1|9"),
                                   QStringLiteral("UltimaLineaORDC|ORDC1|10"), QStringLiteral("UltimaLineaFT|FT1|11"),
                                   QStringLiteral("UltimaLineaFTCar|FCAR1|12"), QStringLiteral("UltimaLineaORDF|ORDF1|13"),
                                   QStringLiteral("UltimaLineaCorrisp|CORR1|14")}))
                << utente;
            const QStringList testo = righe(u.db, QStringLiteral("SELECT QORVINE FROM UTENTI WHERE CODICE = %1").arg(utente));
            ASSERT_EQ(testo.size(), 1);
            EXPECT_EQ(testo[0], qorvine.trimmed());
        }
        EXPECT_TRUE(u.tabelle().contains(QStringLiteral("VELMOLOGFUNZ")));
    }
    for (const char* a : {"/ditta/archivio.fdb", "/listino/archivio.fdb"}) {
        Archivio d(inst + QLatin1String(a));
        const QStringList tab = d.tabelle();
        for (const char* nome : {"STOPOS1", "STOASP1", "SETGRID"})
            EXPECT_TRUE(tab.contains(QLatin1String(nome))) << a << " " << nome;
    }

    // The users as the host checks them at login.
    {
        warfhost::DatabaseUtenti host;
        host.apri(inst + QStringLiteral("/user/user.fdb"));
        struct Caso {
            const char* nome;
            const char* password;
            warfhost::EsitoAccesso atteso;
        } casi[] = {
            {"admin", "", warfhost::EsitoAccesso::Accettato},
            {"admin", "qualsiasi", warfhost::EsitoAccesso::PasswordErrata},
            {"lettore", "lettore", warfhost::EsitoAccesso::Accettato},
            {"lettore", "Lettore", warfhost::EsitoAccesso::PasswordErrata},
            {"lettore", "", warfhost::EsitoAccesso::PasswordErrata},
            {"magazzino", "magazzino", warfhost::EsitoAccesso::Accettato},
            {"magazzino", "", warfhost::EsitoAccesso::PasswordErrata},
            {"nessuno", "", warfhost::EsitoAccesso::UtenteSconosciuto},
        };
        for (const Caso& k : casi) {
            warfhost::UtenteHost u;
            EXPECT_EQ(host.verificaAccesso(QString::fromLatin1(k.nome), QString::fromLatin1(k.password), u), k.atteso)
                << k.nome << "/" << k.password;
        }
        warfhost::UtenteHost u;
        ASSERT_EQ(host.verificaAccesso(QStringLiteral("lettore"), QStringLiteral("lettore"), u),
                  warfhost::EsitoAccesso::Accettato);
        EXPECT_EQ(u.codice, 2);
        EXPECT_EQ(u.profilo, 150);
        EXPECT_EQ(u.ditta, QStringLiteral("DEMO"));
        // The second user with full rights, to work beside "admin".
        ASSERT_EQ(host.verificaAccesso(QStringLiteral("magazzino"), QStringLiteral("magazzino"), u),
                  warfhost::EsitoAccesso::Accettato);
        EXPECT_EQ(u.codice, 3);
        EXPECT_EQ(u.profilo, 0);
    }

    const QStringList dopoPrima = fotografia(inst);
    const Esito seconda = costruisci(inst);
    ASSERT_EQ(seconda.codice, 0) << seconda.errori.toStdString();
    EXPECT_EQ(fotografia(inst), dopoPrima);

    // A rebuilt module and a table missing from an existing archive: the
    // next run puts the current programs in place and creates the table,
    // and still changes no data.
    {
        QFile lib(inst + QStringLiteral("/libWarf.so"));
        ASSERT_TRUE(lib.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lib.write("vecchio");
    }
    {
        Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
        plat::Transaction tr(&d.db);
        tr.start();
        plat::Statement st(&d.db, &tr);
        st.setSql(QStringLiteral("DROP TABLE STOPOS1"));
        st.execute();
        tr.commit();
    }
    {
        // Customers with an account, a balance on it and documents (1001:
        // its order and the exempt invoice under its letter of intent).
        Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
        EXPECT_EQ(righe(d.db, QStringLiteral("SELECT C.CODICE, C.CONTO, (SELECT SUM(IIF(M.DAREAVERE = 'D', M.IMPORTOTOTALE, "
                                             "-M.IMPORTOTOTALE)) FROM PNOTAMOV M WHERE M.CONTO = C.CONTO), "
                                             "(SELECT COUNT(*) FROM FATTURE F WHERE F.CODICECLIENTE = C.CODICE) + "
                                             "(SELECT COUNT(*) FROM DDT F WHERE F.CODICECLIENTE = C.CODICE) + "
                                             "(SELECT COUNT(*) FROM ORDC F WHERE F.CODICECLIENTE = C.CODICE) "
                                             "FROM CLIENTI C WHERE C.CONTO IS NOT NULL ORDER BY 1")),
                  (QStringList{QStringLiteral("1000|01001001000|584,4|3"), QStringLiteral("1001|01001001001|<null>|2")}));
        // Every registration of the demo squares and names a causal the
        // archive knows.
        EXPECT_EQ(righe(d.db, QStringLiteral("SELECT P.CODICEINTERNO FROM PNOTA P WHERE NOT EXISTS (SELECT 1 FROM CAUSALI C "
                                             "WHERE C.CODICE = P.CAUSALE) OR (SELECT SUM(IIF(M.DAREAVERE = 'D', 1, -1) * "
                                             "IIF(M.CODICEIVA IS NULL, M.IMPORTOTOTALE, "
                                             "COALESCE(M.IMPOSTA, 0))) FROM PNOTAMOV M WHERE M.CODICEREGISTRAZIONE = "
                                             "P.CODICEINTERNO) <> 0")),
                  QStringList());
    }
    const Esito terza = costruisci(inst);
    ASSERT_EQ(terza.codice, 0) << terza.errori.toStdString();
    EXPECT_EQ(contenuto(inst + QStringLiteral("/libWarf.so")), contenuto(cartellaBin() + QStringLiteral("/libWarf.so")));
    EXPECT_TRUE(terza.uscita.contains(QStringLiteral("STOPOS1"))) << terza.uscita.toStdString();
    EXPECT_EQ(fotografia(inst), dopoPrima);
}

// Statements on an archive, committed together.
void scrivi(plat::Database& db, const QStringList& istruzioni)
{
    plat::Transaction tr(&db);
    tr.start();
    for (const QString& sql : istruzioni) {
        plat::Statement st(&db, &tr);
        st.setSql(sql);
        st.execute();
    }
    tr.commit();
}

// A single value of a select, as text.
QString valore(plat::Database& db, const QString& sql)
{
    const QStringList r = righe(db, sql);
    return r.isEmpty() ? QStringLiteral("<nessuna riga>") : r.first();
}

// Every row of the notes of both kinds, with its note's header, and every
// stock movement that names a note: what a rebuild must leave as it is.
QStringList noteEMovimenti(plat::Database& db)
{
    QStringList f;
    for (const char* t : {"DDT", "DDTCAR"})
        f << righe(db, QStringLiteral("SELECT T.ID, T.LINEA, T.NDOCUMENTO, T.SCARICATO, T.FATTURATO, R.NRIGA, "
                                      "R.CODICEARTICOLO, R.QUANTITAINCIFRE, R.IMPORTO FROM %1 T JOIN RIGHE%1 R ON "
                                      "R.CODICEDOCUMENTO = T.ID ORDER BY T.ID, R.NRIGA")
                               .arg(QLatin1String(t)));
    f << righe(db, QStringLiteral("SELECT ID, CAUSALE, CODICEARTICOLO, QUANTITA, RIFLINEADOC, RIFIDDOC FROM MOVMAG "
                                  "WHERE RIFIDDOC IS NOT NULL ORDER BY ID"));
    return f;
}

// The demo's transport notes as the note editor and the article history
// read them: both kinds with rows of real articles, numbered, one of each
// kind moved with one movement per row, one invoiced, the partner kinds
// "C" and "F".
TEST(Demo, ArchiveHoldsTransportNotesOfBothKinds)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const Esito e = costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
    plat::Database& db = d.db;

    // Every type has a partner kind the readers know; the two note types
    // move stock with a causal of the archive.
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM TIPIDOC WHERE COLLEGATOACLIOFOR IS NULL OR "
                                        "COLLEGATOACLIOFOR NOT IN ('C', 'F')")),
              QStringLiteral("0"));
    EXPECT_EQ(righe(db, QStringLiteral("SELECT T.TIPODOCUMENTO, T.LINEA, L.TIPO, T.COLLEGATOACLIOFOR, C.CODICE, "
                                       "C.PERSONA FROM TIPIDOC T JOIN LINEE L ON L.NOME = T.LINEA LEFT JOIN CAUMAG1 C "
                                       "ON C.CODICE = T.CAUMAG WHERE T.TIPODOCUMENTO IN ('DDTV', 'DDTA') ORDER BY 1")),
              (QStringList{QStringLiteral("DDTA|DCAR1|DCAR|F|CA|F"), QStringLiteral("DDTV|DDT1|DDT|C|SV|C")}));

    // Besides the line's type, the outgoing fashion notes whose unload runs
    // the document robot.
    struct Tipo {
        const char *testata, *linea, *tipo, *altroTipo, *persona, *anagrafica;
    } tipi[] = {{"DDT", "DDT1", "DDTV", "DDTMODA", "CODICECLIENTE", "CLIENTI"},
                {"DDTCAR", "DCAR1", "DDTA", "DDTA", "CODICEFORNITORE", "FORNITO"}};
    for (const Tipo& k : tipi) {
        SCOPED_TRACE(k.testata);
        const QString testata = QLatin1String(k.testata), righeNota = QStringLiteral("RIGHE") + testata;
        // The notes with rows: of their line and type, of an existing
        // partner, numbered once each on the line and year.
        const QString conRighe = QStringLiteral(" FROM %1 T WHERE EXISTS (SELECT 1 FROM %2 R WHERE R.CODICEDOCUMENTO = "
                                                "T.ID)").arg(testata, righeNota);
        EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*)") + conRighe +
                                 QStringLiteral(" AND (T.LINEA <> '%1' OR T.TIPODOCUMENTO NOT IN ('%2', '%5') OR "
                                                "T.NDOCUMENTO IS NULL OR NOT EXISTS (SELECT 1 FROM %3 P WHERE P.CODICE = "
                                                "T.%4))")
                                     .arg(QLatin1String(k.linea), QLatin1String(k.tipo), QLatin1String(k.anagrafica),
                                          QLatin1String(k.persona), QLatin1String(k.altroTipo))),
                  QStringLiteral("0"));
        EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT EXTRACT(YEAR FROM DATADOCUMENTO) || '/' || NDOCUMENTO) "
                                                "FROM %1 WHERE LINEA = '%2'")
                                 .arg(testata, QLatin1String(k.linea))),
                  QStringLiteral("0"));
        // Rows of real articles and VAT codes, amount = quantity x price
        // (less the row's discount, to the cent),
        // and the headers' taxable totals are their rows' sums.
        EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM %1 R WHERE R.QUANTITAINCIFRE <= 0 OR (COALESCE(R.SCONTO, 0) = 0 AND "
                                            "R.IMPORTO <> R.QUANTITAINCIFRE * R.PREZZOUNITARIO) OR (COALESCE(R.SCONTO, 0) <> 0 AND "
                                            "ABS(R.IMPORTO - R.QUANTITAINCIFRE * R.PREZZOUNITARIO * (100 - R.SCONTO) / 100) > 0.005) "
                                            "OR R.PREZZOUNITARIO <= 0 OR NOT EXISTS "
                                            "(SELECT 1 FROM ANAMAG A WHERE A.CODICE = R.CODICEARTICOLO AND "
                                            "COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '')) OR NOT EXISTS "
                                            "(SELECT 1 FROM CODIVA I WHERE I.CODICE = R.CODIVA)")
                                 .arg(righeNota)),
                  QStringLiteral("0"));
        EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*)") + conRighe +
                                 QStringLiteral(" AND T.TOTALEIMPONIBILE <> (SELECT SUM(R.IMPORTO) FROM %1 R WHERE "
                                                "R.CODICEDOCUMENTO = T.ID)").arg(righeNota)),
                  QStringLiteral("0"));
        // A moved note: SCARICATO names the warehouse, and each row has one
        // movement of the type's causal, for the note's partner, pointing
        // at the note by line, id, number, date and row.
        const QString mossa = valore(db, QStringLiteral("SELECT FIRST 1 T.ID") + conRighe +
                                             QStringLiteral(" AND T.SCARICATO = 1 ORDER BY T.ID"));
        ASSERT_NE(mossa, QStringLiteral("<nessuna riga>"));
        EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM %1 R JOIN %2 T ON T.ID = R.CODICEDOCUMENTO "
                                            "JOIN TIPIDOC Y ON Y.TIPODOCUMENTO = T.TIPODOCUMENTO JOIN MOVMAG M ON "
                                            "M.RIFLINEADOC = T.LINEA AND M.RIFIDDOC = T.ID AND M.RIFNRIGADOC = R.NRIGA "
                                            "AND M.RIFNUMDOC = T.NDOCUMENTO AND M.RIFDATADOC = T.DATADOCUMENTO AND "
                                            "M.MAGAZZINO = T.SCARICATO AND M.CAUSALE = Y.CAUMAG AND "
                                            "M.CODICEARTICOLO = R.CODICEARTICOLO AND COALESCE(M.ESTENSIONECODICEART, '') "
                                            "= COALESCE(R.ESTENSIONECODICE, '') AND M.QUANTITA = R.QUANTITAINCIFRE AND "
                                            "M.%3 = T.%3 WHERE T.ID = %4")
                                 .arg(righeNota, testata, QLatin1String(k.persona), mossa)),
                  valore(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICEDOCUMENTO = %2").arg(righeNota, mossa)));
        // Only moved notes have movements.
        EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM MOVMAG M JOIN %1 T ON T.ID = M.RIFIDDOC WHERE "
                                            "M.RIFLINEADOC = '%2' AND COALESCE(T.SCARICATO, 0) = 0")
                                 .arg(testata, QLatin1String(k.linea))),
                  QStringLiteral("0"));
        // And one note still to be moved.
        EXPECT_NE(valore(db, QStringLiteral("SELECT COUNT(*)") + conRighe + QStringLiteral(" AND T.SCARICATO = 0")),
                  QStringLiteral("0"));
    }
    // Outgoing: a note of three rows with transport charges, an invoiced one.
    EXPECT_NE(valore(db, QStringLiteral("SELECT COUNT(*) FROM DDT T WHERE T.SPESETRASPORTO > 0 AND (SELECT COUNT(*) FROM "
                                        "RIGHEDDT R WHERE R.CODICEDOCUMENTO = T.ID) = 3")),
              QStringLiteral("0"));
    EXPECT_NE(valore(db, QStringLiteral("SELECT COUNT(*) FROM DDT T WHERE T.FATTURATO = 1 AND EXISTS (SELECT 1 FROM "
                                        "RIGHEDDT R WHERE R.CODICEDOCUMENTO = T.ID)")),
              QStringLiteral("0"));
    // Incoming: a row with the supplier's code and a serial; the rows of
    // the moved note keep the movement that loaded them.
    EXPECT_NE(valore(db, QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEARTICOLOCLIFOR > '' AND SERIALE > ''")),
              QStringLiteral("0"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR R JOIN DDTCAR T ON T.ID = R.CODICEDOCUMENTO "
                                        "LEFT JOIN MOVMAG M ON M.ID = R.RIFMOVMAG AND M.RIFIDDOC = T.ID AND "
                                        "M.RIFLINEADOC = T.LINEA AND M.RIFNRIGADOC = R.NRIGA WHERE T.SCARICATO = 1 AND "
                                        "M.ID IS NULL")),
              QStringLiteral("0"));
    // The stock of the head office still agrees with its movements of the
    // opening's period (those dated before it belong to the stock it opened
    // with).
    EXPECT_EQ(righe(db, QStringLiteral("SELECT P.CODICE, P.ESTENSIONE, P.QUANTITAPRESENTE FROM PROGMAG P JOIN APERTUREMAG A "
                                       "ON A.MAGAZZINO = P.MAGAZZINO AND A.IDAPERTURA = P.IDAPERTURA WHERE "
                                       "P.MAGAZZINO = 1 AND P.QUANTITAPRESENTE <> (SELECT COALESCE(SUM(M.QUANTITA * "
                                       "C.MOVIMENTAQPRESENTE), 0) FROM MOVMAG M JOIN CAUMAG1 C ON C.CODICE = M.CAUSALE "
                                       "WHERE M.MAGAZZINO = 1 AND M.CODICEARTICOLO = P.CODICE AND "
                                       "COALESCE(M.ESTENSIONECODICEART, '') = COALESCE(P.ESTENSIONE, '') AND "
                                       "M.DATA >= A.DATAAPERTURA)")),
              QStringList());

    // A later run keeps what the user did to the notes, and adds none.
    scrivi(db, {QStringLiteral("UPDATE RIGHEDDT SET QUANTITAINCIFRE = 7 WHERE NRIGA = 1"),
                QStringLiteral("DELETE FROM RIGHEDDTCAR")});
    const QStringList modificate = noteEMovimenti(db);
    db.disconnect();
    const Esito seconda = costruisci(inst);
    ASSERT_EQ(seconda.codice, 0) << seconda.errori.toStdString();
    db.connect();
    EXPECT_EQ(noteEMovimenti(db), modificate);
}

// Customer orders on both order lines, one of them committed with an
// order movement per row pointing at it, as the article history reads them.
TEST(Demo, ArchiveHoldsCustomerOrdersWithACommittedOne)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const Esito e = costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
    plat::Database& db = d.db;
    EXPECT_EQ(righe(db, QStringLiteral("SELECT L.NOME, COALESCE(L.MAGAZZINOCOLLEGATO, 0), T.TIPODOCUMENTO, T.CAUMAG FROM "
                                       "LINEE L JOIN TIPIDOC T ON T.LINEA = L.NOME WHERE L.TIPO = 'ORDC' ORDER BY 1, 3")),
              (QStringList{QStringLiteral("ORDC1|0|OCL|OC"), QStringLiteral("ORDC2|1|OCM|OC"), QStringLiteral("ORDCB|1|OCLB|OC"),
                           QStringLiteral("ORDMODA|1|OPMODA|OC"), QStringLiteral("ORDVIRT|1|OVIRT|OC"),
                           QStringLiteral("ORDVIRT|1|OVIRTA|OC"), QStringLiteral("ORDVIRT|1|OVMODA|OC")}));
    // Orders with rows: numbered once each on their line and year, SERDOC from the
    // line and ID, totals the rows' sums.
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM ORDC T WHERE EXISTS (SELECT 1 FROM RIGHEORDC R WHERE "
                                        "R.CODICEDOCUMENTO = T.ID) AND (T.SERDOC <> T.LINEA || LPAD(T.ID, 5, '0') OR "
                                        "T.TOTALEIMPONIBILE <> (SELECT SUM(R.IMPORTO) FROM RIGHEORDC R WHERE "
                                        "R.CODICEDOCUMENTO = T.ID))")),
              QStringLiteral("0"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT LINEA || '/' || EXTRACT(YEAR FROM "
                                        "DATADOCUMENTO) || '/' || NDOCUMENTO) FROM ORDC")),
              QStringLiteral("0"));
    // The agents' virtual order is the third line's.
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(DISTINCT T.LINEA) FROM ORDC T JOIN RIGHEORDC R ON "
                                        "R.CODICEDOCUMENTO = T.ID")),
              QStringLiteral("3"));
    // The committed order: one movement per row, of the customer and
    // article, pointing at the order's line, ID, number and row.
    const QString impegnato = valore(db, QStringLiteral("SELECT ID FROM ORDC WHERE SCARICATO = 1"));
    ASSERT_NE(impegnato, QStringLiteral("<nessuna riga>"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC R JOIN ORDC T ON T.ID = R.CODICEDOCUMENTO "
                                        "JOIN MOVORD M ON M.RIFLINEADOC = T.LINEA AND M.RIFIDDOC = T.ID AND "
                                        "M.RIFNRIGADOC = R.NRIGA AND M.RIFNUMDOC = T.NDOCUMENTO AND M.CAUSALE = 'OC' AND "
                                        "M.CODICECLIENTE = T.CODICECLIENTE AND M.CODICEARTICOLO = R.CODICEARTICOLO AND "
                                        "M.QUANTITAORDINATA = R.QUANTITAINCIFRE WHERE T.ID = %1").arg(impegnato)),
              valore(db, QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(impegnato)));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM MOVORD M JOIN ORDC T ON T.ID = M.RIFIDDOC WHERE "
                                        "T.SCARICATO = 0")),
              QStringLiteral("0"));
    // The fashion chain's production order, confirmed by a portal session,
    // is committed with a movement per row: the quick simulation finds no
    // confirmed order left to commit.
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM P_ORDINI P JOIN ORDC O ON O.ID = P.RIFIDORDCONFERMA WHERE "
                                        "P.STATUS = 'AUTORIZZATO' AND COALESCE(O.SCARICATO, 0) = 0 AND "
                                        "O.ID_DOC_AGGREGAZIONE IS NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM P_ORDINI P JOIN RIGHEORDC R ON R.CODICEDOCUMENTO = "
                                        "P.RIFIDORDCONFERMA JOIN MOVORD M ON M.RIFIDDOC = R.CODICEDOCUMENTO AND "
                                        "M.RIFNRIGADOC = R.NRIGA AND M.CODICEARTICOLO = R.CODICEARTICOLO AND "
                                        "M.QUANTITAORDINATA = R.QUANTITAINCIFRE WHERE R.CODICEARTICOLO = 'MODA01'")),
              QStringLiteral("3"));
}

// An installation of an earlier demo: types with the partner kind "0"/"1"
// and no stock causal, no note rows. The next run mends the types (other
// values stay as they are) and then writes the notes, numbered after the
// notes of the line.
// Two price exceptions for everybody on one article, valid today, and the
// setting that makes the article page flag them.
TEST(Demo, ArchiveHoldsTwoPriceExceptionsOnOneArticle)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const Esito e = costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
    plat::Database& db = d.db;
    EXPECT_EQ(righe(db, QStringLiteral("SELECT CODICEARTICOLO, COUNT(*) FROM ECCEZIONI WHERE ATTIVA = '1' AND "
                                       "CODICECLIENTE IS NULL AND MODELLOPREZZO IS NULL AND DATAINIZIOVALIDITA <= "
                                       "CURRENT_DATE AND DATAFINEVALIDITA IS NULL GROUP BY 1")),
              QStringList{QStringLiteral("MAGL001|2")});
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'MAGL001'")), QStringLiteral("1"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'AbilitaSegnEcc' AND UTENTE IS NULL")),
              QStringLiteral("1"));
    // The administrator's article label queue: three articles, 2, 4 and 6 labels.
    EXPECT_EQ(righe(db, QStringLiteral("SELECT UTENTE, QUANTITA FROM CODASTETIC ORDER BY QUANTITA")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("1|4"), QStringLiteral("1|6")}));
    // Their raw templates and report-library layouts.
    for (const char* f : {"StEticArt13.TXT", "StEticArt20.TXT", "StEtic2DArt13.TXT", "StEtArt.LBL", "EticScaEAN.LBL"})
        EXPECT_TRUE(QFileInfo(inst + QStringLiteral("/bin/Report/") + QString::fromLatin1(f)).size() > 0) << f;
}

TEST(Demo, ArchiveHoldsAKitOfThreeComponentsFromTwoSuppliers)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const Esito e = costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
    plat::Database& db = d.db;
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) || '|' || COUNT(DISTINCT A.FORNITORE) FROM DISTINT D "
                                        "JOIN ANAMAG A ON A.CODICE = D.CODICECOMPONENTE WHERE D.CODICEARTICOLO = 'KIT001'")),
              QStringLiteral("3|2"));
    EXPECT_TRUE(valore(db, QStringLiteral("SELECT NOTETECNICHE FROM CLIENTI WHERE CODICE = 'C0002'"))
                    .contains(QStringLiteral("<TIPO ESPLOSIONE DISTINTA=3>")));
}

TEST(Demo, ArchiveHoldsArticlesInEightSizesWithABillOnTwo)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    const Esito e = costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
    plat::Database& db = d.db;
    EXPECT_EQ(valore(db, QStringLiteral("SELECT COUNT(*) || '|' || COUNT(T.ID) || '|' || COUNT(B.ID) FROM ANAMAG A "
                                        "LEFT JOIN TAGLIEOPERATIVE T ON T.CODICE = A.CLASSIFICAZIONE5 AND T.DESCRIZIONE2 = "
                                        "A.ESTENSIONE LEFT JOIN ANAMAG2 B ON B.ID = A.ID WHERE A.CODICE IN ('GIACCA LANA', "
                                        "'PANTALONE')")),
              QStringLiteral("16|16|16"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT LIST(DISTINCT ESTENSIONECODICE) FROM DISTINT WHERE CODICEARTICOLO = "
                                        "'GIACCA LANA'")),
              QStringLiteral("44,46"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT B.CLASSIFICAZIONE7 FROM ANAMAG A JOIN ANAMAG2 B ON B.ID = A.ID WHERE "
                                        "A.CODICE = 'TESSUTO LANA'")),
              QStringLiteral("TESS"));
    EXPECT_EQ(valore(db, QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'AbilitaPag2AnaMag' AND UTENTE IS NULL")),
              QStringLiteral("1"));
}

TEST(Demo, RebuildMendsOldPartnerKindsAndAddsTheNotes)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    const QString tipi = QStringLiteral("SELECT TIPODOCUMENTO, COALESCE(COLLEGATOACLIOFOR, '<null>'), "
                                        "COALESCE(CAUMAG, '<null>') FROM TIPIDOC ORDER BY 1");
    {
        Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
        scrivi(d.db, {QStringLiteral("DELETE FROM MOVMAG WHERE RIFIDDOC IS NOT NULL"),
                      QStringLiteral("DELETE FROM RIGHEDDT"), QStringLiteral("DELETE FROM RIGHEDDTCAR"),
                      QStringLiteral("DELETE FROM DDT WHERE ID > 1"), QStringLiteral("DELETE FROM DDTCAR"),
                      QStringLiteral("UPDATE TIPIDOC SET COLLEGATOACLIOFOR = IIF(COLLEGATOACLIOFOR = 'F', '1', '0'), "
                                     "CAUMAG = NULL"),
                      QStringLiteral("INSERT INTO LINEE (NOME, TIPO) VALUES ('DDT2', 'DDT')"),
                      QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('DDTX', 'DDT2')")});
    }
    const Esito e = costruisci(inst);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    Archivio d(inst + QStringLiteral("/ditta/archivio.fdb"));
    EXPECT_EQ(righe(d.db, tipi),
              (QStringList{QStringLiteral("DDTA|F|CA"), QStringLiteral("DDTMODA|C|<null>"), QStringLiteral("DDTV|C|SV"),
                           QStringLiteral("DDTX|<null>|<null>"), QStringLiteral("FTA|F|<null>"), QStringLiteral("FTV|C|<null>"),
                           QStringLiteral("OCL|C|<null>"), QStringLiteral("OCLB|C|<null>"), QStringLiteral("OCM|C|<null>"),
                           QStringLiteral("OFM|F|OF"), QStringLiteral("OFO|F|OF"), QStringLiteral("OPMODA|C|<null>"),
                           QStringLiteral("OVIRT|C|<null>"), QStringLiteral("OVIRTA|C|<null>"), QStringLiteral("OVMODA|C|<null>"),
                           QStringLiteral("SCB|C|<null>"),
                           QStringLiteral("SCO|C|<null>"), QStringLiteral("SCR|C|<null>")}))
        << righe(d.db, tipi).join(QLatin1Char(' ')).toStdString();
    // The notes came with the mended causals; the line's note "0001" of
    // the same day keeps its number; the picking check's four notes and
    // the print's long note follow them.
    EXPECT_EQ(righe(d.db, QStringLiteral("SELECT T.NDOCUMENTO, (SELECT LIST(DISTINCT M.CAUSALE) FROM MOVMAG M WHERE "
                                         "M.RIFLINEADOC = T.LINEA AND M.RIFIDDOC = T.ID) FROM DDT T WHERE T.DATADOCUMENTO "
                                         "= (SELECT DATADOCUMENTO FROM DDT WHERE ID = 1) ORDER BY T.NDOCUMENTO")),
              (QStringList{QStringLiteral("0001|<null>"), QStringLiteral("0002|<null>"), QStringLiteral("0003|SV"),
                           QStringLiteral("0004|SV"), QStringLiteral("0005|<null>"), QStringLiteral("0006|<null>"),
                           QStringLiteral("0007|<null>"), QStringLiteral("0008|<null>"), QStringLiteral("0009|<null>")}));
    EXPECT_EQ(righe(d.db, QStringLiteral("SELECT T.NDOCUMENTO, (SELECT LIST(DISTINCT M.CAUSALE) FROM MOVMAG M WHERE "
                                         "M.RIFLINEADOC = T.LINEA AND M.RIFIDDOC = T.ID) FROM DDTCAR T ORDER BY 1")),
              (QStringList{QStringLiteral("0001|<null>"), QStringLiteral("0002|CA")}));
    // Mended once: a further run changes nothing.
    const QStringList dopo = righe(d.db, tipi) + noteEMovimenti(d.db);
    d.db.disconnect();
    ASSERT_EQ(costruisci(inst).codice, 0);
    d.db.connect();
    EXPECT_EQ(righe(d.db, tipi) + noteEMovimenti(d.db), dopo);
}

TEST(Demo, SenzaCartellaNonFaNulla)
{
    const Esito e = esegui(cartellaBin() + QStringLiteral("/warfdemo"), {});
    EXPECT_EQ(e.codice, 2);
    EXPECT_TRUE(e.errori.contains(QStringLiteral("Uso:")));
}

// The module shows the host its window functions and the two article calls,
// nothing of its own classes and helpers.
TEST(Host, ModuleExportsOnlyItsWindowFunctionsAndArticleCalls)
{
    QStringList nomi;
    QString errore;
    ASSERT_TRUE(warfhost::LeggiEsportazioniElf(cartellaBin() + QStringLiteral("/libWarf.so"), QString(), nomi, errore))
        << errore.toStdString();
    QStringList altri;
    for (const QString& n : nomi)
        if (!n.startsWith(QLatin1String("Show")) && n != QLatin1String("RicercaArticoloE") && n != QLatin1String("EditArticoloE"))
            altri << n;
    EXPECT_TRUE(altri.isEmpty()) << altri.size() << " others, e.g. " << altri.mid(0, 5).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(nomi.contains(QStringLiteral("ShowMagFormX")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("RicercaArticoloE")));
    EXPECT_TRUE(nomi.contains(QStringLiteral("EditArticoloE")));
}

// The host opens the module's window openers as windows and finds its two
// article calls, and nothing the module merely links.
TEST(Host, FindsTheWindowOpenersAndTheArticleCallsOnly)
{
    warfhost::ModuloWarf modulo(cartellaBin() + QLatin1Char('/'));
    QString errore;
    EXPECT_TRUE(modulo.haFunzione(QStringLiteral("ShowMagFormX"), errore)) << errore.toStdString();
    for (const char* f : {"RicercaArticoloE", "EditArticoloE"}) {
        EXPECT_TRUE(modulo.haChiamataArticolo(QString::fromLatin1(f), errore)) << f << ": " << errore.toStdString();
        EXPECT_FALSE(modulo.haFunzione(QString::fromLatin1(f), errore)) << f << " is no window";
    }
    for (const char* f : {"fb_get_master_interface", "_ZN4plat16setProgramFolderERK7QString", "Show"}) {
        EXPECT_FALSE(modulo.haChiamataArticolo(QString::fromLatin1(f), errore)) << f;
        EXPECT_TRUE(errore.startsWith(QStringLiteral("Funzione "))) << errore.toStdString();
    }
}

// Loading the module registers every window, editor and look-up it offers
// under its name: none is registered before its name is made.
TEST(Host, LoadingTheModuleRegistersNoEntryWithoutItsName)
{
    static QStringList avvisi;
    avvisi.clear();
    const QtMessageHandler prima = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
        if (tipo == QtCriticalMsg) avvisi << testo;
    });
    warfhost::ModuloWarf modulo(cartellaBin() + QLatin1Char('/'));
    QString errore;
    const bool caricato = modulo.carica(errore);
    qInstallMessageHandler(prima);
    ASSERT_TRUE(caricato) << errore.toStdString();
    EXPECT_TRUE(avvisi.filter(QStringLiteral("senza nome")).isEmpty()) << avvisi.join(QLatin1Char('\n')).toStdString();
}

// The README tells the launcher's count of the module's windows.
TEST(Host, IlReadmeDiceQuanteFinestreMostraIlLanciatore)
{
    QStringList nomi;
    QString errore;
    ASSERT_TRUE(warfhost::LeggiEsportazioniElf(cartellaBin() + QStringLiteral("/libWarf.so"), QStringLiteral("Show"), nomi,
                                               errore))
        << errore.toStdString();
    QFile readme(QStringLiteral(WARF_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(readme.readAll()).contains(QStringLiteral("Finestre del modulo: %1\"").arg(nomi.size())))
        << "the launcher counts " << nomi.size();
}

TEST(Host, ElencaLeFinestreDelModuloDallaSuaCartella)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);

    // Started from another working folder: the program folder is the
    // executable's.
    const Esito e = esegui(inst + QStringLiteral("/warfhost"), {QStringLiteral("--list")}, t.path());
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    QStringList attese;
    QString errore;
    ASSERT_TRUE(warfhost::LeggiEsportazioniElf(inst + QStringLiteral("/libWarf.so"), QStringLiteral("Show"), attese, errore))
        << errore.toStdString();
    EXPECT_EQ(e.uscita.split(QLatin1Char('\n'), Qt::SkipEmptyParts), attese);

    // Without the module: a clear message and a failure.
    ASSERT_TRUE(QFile::remove(inst + QStringLiteral("/libWarf.so")));
    const Esito senza = esegui(inst + QStringLiteral("/warfhost"), {QStringLiteral("--list")});
    EXPECT_EQ(senza.codice, 1);
    EXPECT_TRUE(senza.errori.contains(QStringLiteral("Libreria del modulo non trovata"))) << senza.errori.toStdString();

    // A name that is not an option is refused.
    EXPECT_EQ(esegui(inst + QStringLiteral("/warfhost"), {QStringLiteral("--utente")}).codice, 2);
}

// The host with a stand-in module in place of libWarf.so: what it lists,
// what it writes into the registry and what it hands to the openers.
TEST(Host, ApreLeFinestreDelModuloRegistrandole)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    const QString lib = inst + QStringLiteral("/libWarf.so");
    ASSERT_TRUE(QFile::remove(lib));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/libwarfmoduloprova.so"), lib));
    const QString host = inst + QStringLiteral("/warfhost");
    const QString uscita = t.file(QStringLiteral("chiamate.txt"));
    auto chiamate = [&] {
        QStringList r = QString::fromUtf8(contenuto(uscita)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QFile::remove(uscita);
        return r;
    };

    const Esito elenco = esegui(host, {QStringLiteral("--list")});
    ASSERT_EQ(elenco.codice, 0) << elenco.errori.toStdString();
    EXPECT_EQ(elenco.uscita, QStringLiteral("ShowFinestraProvaFormX\nShowProvaFormX\nShowSelMagFormD\n"));

    const auto apri = [&](const QString& funzione, int utente) {
        return esegui(host, {QStringLiteral("--open"), funzione, QStringLiteral("--user"), QString::number(utente)},
                      QString(), uscita);
    };
    Esito e = apri(QStringLiteral("ShowProvaFormX"), 2);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QStringList prima = chiamate();
    ASSERT_EQ(prima.size(), 1);
    const QStringList parti = prima[0].split(QLatin1Char(' '));
    ASSERT_EQ(parti.size(), 3);
    EXPECT_EQ(parti[0], QStringLiteral("ShowProvaFormX"));
    EXPECT_EQ(parti[1], QStringLiteral("2"));
    const int id = parti[2].toInt();

    // The opener that takes a text gets an empty one.
    e = apri(QStringLiteral("ShowSelMagFormD"), 1);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("ShowSelMagFormD 1 []")});

    // A window that stays open keeps the host running until it closes.
    e = apri(QStringLiteral("ShowFinestraProvaFormX"), 1);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QStringList finestra = chiamate();
    ASSERT_EQ(finestra.size(), 2);
    EXPECT_TRUE(finestra[0].startsWith(QLatin1String("ShowFinestraProvaFormX 1 ")));
    EXPECT_EQ(finestra[1], QStringLiteral("chiusa"));

    // Refused: a function that is not a window opener of the module (even
    // one that a library below it defines), and an unknown user.
    struct Rifiuto {
        const char* funzione;
        int utente;
        const char* messaggio;
    } rifiuti[] = {
        {"AltraFunzioneProva", 1, "Funzione AltraFunzioneProva non trovata"},
        {"exit", 1, "Funzione exit non trovata"},
        {"ShowProvaFormX", 99, "Utente 99 inesistente"},
    };
    for (const Rifiuto& r : rifiuti) {
        e = apri(QString::fromLatin1(r.funzione), r.utente);
        EXPECT_EQ(e.codice, 1) << r.funzione;
        EXPECT_TRUE(e.errori.contains(QString::fromLatin1(r.messaggio))) << e.errori.toStdString();
        EXPECT_TRUE(chiamate().isEmpty()) << r.funzione;
    }

    // One registry row per window opened, committed by the host before the call.
    Archivio u(inst + QStringLiteral("/user/user.fdb"));
    const QStringList registro =
        righe(u.db, QStringLiteral("SELECT IDFINESTRA, UTENTE, FUNZIONE FROM VELMOLOGFUNZ ORDER BY IDFINESTRA"));
    ASSERT_EQ(registro.size(), 3);
    EXPECT_EQ(registro[0], QStringLiteral("%1|2|ShowProvaFormX").arg(id));
    EXPECT_TRUE(registro[1].endsWith(QLatin1String("|1|ShowSelMagFormD")));
    EXPECT_TRUE(registro[2].endsWith(QLatin1String("|1|ShowFinestraProvaFormX")));
}

// SIGTERM or SIGINT while the causals register is in edit mode with a change
// pending: the host closes its windows without asking, gives the edit up and
// exits with 0; the rows are as they were and free for another attachment.
TEST(Host, SegnaleDiArrestoConUnRegistroInModifica)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    const QString archivio = inst + QStringLiteral("/ditta/archivio.fdb");
    const QString causali = QStringLiteral("SELECT CODICE, DESCRIZIONE FROM CAUMAG1 ORDER BY CODICE");
    QStringList prima;
    {
        Archivio ditta(archivio);
        prima = righe(ditta.db, causali);
    }
    ASSERT_FALSE(prima.isEmpty());
    for (const int segnale : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(segnale);
        const QString uscita = t.file(QStringLiteral("pilota.txt"));
        QFile::remove(uscita);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("WARF_PROVA_USCITA"), uscita);
        env.insert(QStringLiteral("LD_PRELOAD"), precaricaPilota());
        p.setProcessEnvironment(env);
        p.start(inst + QStringLiteral("/warfhost"),
                {QStringLiteral("--open"), QStringLiteral("ShowCauMag1FormX"), QStringLiteral("--user"),
                 QStringLiteral("1")});
        ASSERT_TRUE(p.waitForStarted(20000));
        QByteArray stato;
        for (int i = 0; i < 600 && stato.isEmpty() && p.state() == QProcess::Running; ++i) {
            p.waitForFinished(100);
            stato = contenuto(uscita).trimmed();
        }
        ASSERT_EQ(stato, QByteArray("in modifica")) << p.readAllStandardError().toStdString();
        ::kill(pid_t(p.processId()), segnale);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

        Archivio ditta(archivio);
        EXPECT_EQ(righe(ditta.db, causali), prima);
        plat::Transaction tr(&ditta.db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        plat::Statement blocco(&ditta.db, &tr);
        blocco.setSql(QStringLiteral("UPDATE CAUMAG1 SET CODICE = CODICE"));
        EXPECT_NO_THROW(blocco.execQuery());
        EXPECT_EQ(blocco.rowsAffected(), prima.size());
        tr.rollback();
    }
}

// SIGTERM while a question box or an input box is open over the register:
// the box closes as Cancel, its loop returns, then the windows close; the
// host exits with 0 (no double free of the box that lived on the stack of
// the button's handler) and the row the question was about is still there.
TEST(Host, SegnaleDiArrestoSopraUnaScatola)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    const QString archivio = inst + QStringLiteral("/ditta/archivio.fdb");
    const QString causali = QStringLiteral("SELECT CODICE, DESCRIZIONE FROM CAUMAG1 ORDER BY CODICE");
    QStringList prima;
    {
        Archivio ditta(archivio);
        prima = righe(ditta.db, causali);
    }
    ASSERT_FALSE(prima.isEmpty());
    for (const char* azione : {"conferma", "input"}) {
        SCOPED_TRACE(azione);
        const QString uscita = t.file(QStringLiteral("pilota.txt"));
        QFile::remove(uscita);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("WARF_PROVA_USCITA"), uscita);
        env.insert(QStringLiteral("WARF_PROVA_AZIONE"), QString::fromLatin1(azione));
        env.insert(QStringLiteral("LD_PRELOAD"), precaricaPilota());
        p.setProcessEnvironment(env);
        p.start(inst + QStringLiteral("/warfhost"),
                {QStringLiteral("--open"), QStringLiteral("ShowCauMag1FormX"), QStringLiteral("--user"),
                 QStringLiteral("1")});
        ASSERT_TRUE(p.waitForStarted(20000));
        QByteArray stato;
        for (int i = 0; i < 600 && stato.isEmpty() && p.state() == QProcess::Running; ++i) {
            p.waitForFinished(100);
            stato = contenuto(uscita).trimmed();
        }
        ASSERT_EQ(stato, QByteArray("scatola aperta")) << p.readAllStandardError().toStdString();
        ::kill(pid_t(p.processId()), SIGTERM);
        ASSERT_TRUE(p.waitForFinished(60000));
        const std::string errori = p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << errori;
        EXPECT_EQ(p.exitCode(), 0) << errori;
        EXPECT_EQ(errori.find("double free"), std::string::npos) << errori;

        Archivio ditta(archivio);
        EXPECT_EQ(righe(ditta.db, causali), prima);
    }
}

// SIGTERM while a receipt's rows are open from the article history with a
// quantity typed in the rows grid and not stored (the way the window-trial
// tool ends the host): the host exits with 0, the receipt's rows are as
// stored before and no stock was moved; the receipt is free for another
// attachment.
TEST(Host, SegnaleDiArrestoConUnaRigaNonMemorizzata)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    const QString archivio = inst + QStringLiteral("/ditta/archivio.fdb");
    // A receipt of the history's line, not yet unloaded, with rows.
    QString numero, idRicevuta;
    QStringList prima;
    {
        Archivio ditta(archivio);
        const QStringList r = righe(ditta.db, QStringLiteral(
            "SELECT FIRST 1 C.ID, C.NDOCUMENTO FROM CORRISP C WHERE C.LINEA = 'CORR1' AND C.SCARICATO = '0' AND "
            "EXISTS (SELECT 1 FROM RCORRISP R WHERE R.CODICEDOCUMENTO = C.ID) ORDER BY C.ID"));
        ASSERT_EQ(r.size(), 1);
        idRicevuta = r[0].section(QLatin1Char('|'), 0, 0);
        numero = r[0].section(QLatin1Char('|'), 1, 1).trimmed();
    }
    const QString stato = QStringLiteral("SELECT C.SCARICATO, R.NRIGA, R.QUANTITAINCIFRE, R.IMPORTO FROM CORRISP C "
                                         "JOIN RCORRISP R ON R.CODICEDOCUMENTO = C.ID WHERE C.ID = %1 ORDER BY R.NRIGA")
                              .arg(idRicevuta);
    {
        Archivio ditta(archivio);
        prima = righe(ditta.db, stato);
    }
    const QString uscita = t.file(QStringLiteral("pilota.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), precaricaPilota());
    env.insert(QStringLiteral("WARF_PROVA_USCITA"), uscita);
    env.insert(QStringLiteral("WARF_PROVA_AZIONE"), QStringLiteral("nota"));
    env.insert(QStringLiteral("WARF_PROVA_ARTICOLO"), QStringLiteral("MAGL001"));
    env.insert(QStringLiteral("WARF_PROVA_LINEA"), QStringLiteral("CORR1"));
    env.insert(QStringLiteral("WARF_PROVA_NUMERO"), numero);
    env.insert(QStringLiteral("WARF_PROVA_SCHEDE"), QStringLiteral("TabSetCorrisp"));
    env.insert(QStringLiteral("WARF_PROVA_QUANTITA"), QStringLiteral("7"));
    env.insert(QStringLiteral("WARF_PROVA_COLONNA"), QStringLiteral("Quantità"));
    QProcess h;
    h.setProcessEnvironment(env);
    h.start(inst + QStringLiteral("/warfhost"),
            {QStringLiteral("--open"), QStringLiteral("ShowMagFormX"), QStringLiteral("--user"), QStringLiteral("1")});
    ASSERT_TRUE(h.waitForStarted(20000));
    QByteArray fatto;
    for (int k = 0; k < 600 && !fatto.contains("riga ") && !fatto.contains("colonne") && !fatto.contains("sola") &&
                    h.state() == QProcess::Running;
         ++k) {
        h.waitForFinished(100);
        fatto = contenuto(uscita).trimmed();
    }
    EXPECT_TRUE(fatto.endsWith("riga modificata")) << fatto.toStdString() << h.readAllStandardError().toStdString();
    ::kill(pid_t(h.processId()), SIGTERM);
    if (!h.waitForFinished(20000)) {
        h.kill();
        h.waitForFinished(10000);
        ADD_FAILURE() << "the host did not stop";
    }
    EXPECT_EQ(h.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(h.exitCode(), 0) << h.readAllStandardError().toStdString();

    Archivio ditta(archivio);
    EXPECT_EQ(righe(ditta.db, stato), prima);
    plat::Transaction tr(&ditta.db);
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::Statement blocco(&ditta.db, &tr);
    blocco.setSql(QStringLiteral("UPDATE RCORRISP SET CODICEDOCUMENTO = CODICEDOCUMENTO WHERE CODICEDOCUMENTO = %1").arg(idRicevuta));
    EXPECT_NO_THROW(blocco.execQuery());
    tr.rollback();
}

// Every numbered demo document begins with the digits of its line's
// numbering: a number that is no number stops the line's numbering (or
// restarts it at a number in use) for the first document a user creates.
TEST(Demo, EveryDocumentNumberIsANumberOfItsLine)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    Archivio ditta(inst + QStringLiteral("/ditta/archivio.fdb"));
    for (const char* tabella : {"DDT", "DDTCAR", "FATTURE", "FATTURECAR", "ORDC", "ORDF"}) {
        SCOPED_TRACE(tabella);
        const QStringList altri = righe(ditta.db, QStringLiteral("SELECT LINEA || '|' || NDOCUMENTO FROM %1 WHERE NDOCUMENTO IS NOT NULL "
                                                                 "AND NOT NDOCUMENTO SIMILAR TO '[0-9]+%'")
                                                      .arg(QLatin1String(tabella)));
        EXPECT_TRUE(altri.isEmpty()) << altri.join(QLatin1Char(' ')).toStdString();
    }
}

// Every VAT number of the demo's customers and suppliers passes the module's
// own check, so that each of them can be edited and stored again.
TEST(Demo, EveryVatNumberPassesTheCheck)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    Archivio ditta(inst + QStringLiteral("/ditta/archivio.fdb"));
    const QStringList pi = righe(ditta.db, QStringLiteral("SELECT 'C ' || CODICE || '|' || PI FROM CLIENTI WHERE PI IS NOT NULL "
                                                          "UNION ALL SELECT 'F ' || CODICE || '|' || PI FROM FORNITO WHERE PI IS NOT NULL"));
    ASSERT_GE(pi.size(), 6);
    for (const QString& r : pi) {
        QString messaggio;
        EXPECT_TRUE(VerificaPartitaIva(r.section(QLatin1Char('|'), 1), messaggio)) << r.toStdString() << ": "
                                                                                         << messaggio.toStdString();
    }
}

// A second host on the same embedded installation, while the first holds
// its archives, says in Italian that the installation is open in another
// program, not the engine's lock text; the first goes on undisturbed.
TEST(Host, UnSecondoProgrammaSullaStessaInstallazione)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    const QString uscita = t.file(QStringLiteral("pilota.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("WARF_PROVA_USCITA"), uscita);
    env.insert(QStringLiteral("LD_PRELOAD"), precaricaPilota());
    QProcess primo;
    primo.setProcessEnvironment(env);
    primo.start(inst + QStringLiteral("/warfhost"),
                {QStringLiteral("--open"), QStringLiteral("ShowCauMag1FormX"), QStringLiteral("--user"), QStringLiteral("1")});
    ASSERT_TRUE(primo.waitForStarted(20000));
    QByteArray stato;
    for (int i = 0; i < 600 && stato.isEmpty() && primo.state() == QProcess::Running; ++i) {
        primo.waitForFinished(100);
        stato = contenuto(uscita).trimmed();
    }
    ASSERT_EQ(stato, QByteArray("in modifica")) << primo.readAllStandardError().toStdString();

    QProcess secondo;
    QProcessEnvironment env2 = env;
    env2.remove(QStringLiteral("LD_PRELOAD"));
    secondo.setProcessEnvironment(env2);
    secondo.start(inst + QStringLiteral("/warfhost"),
                  {QStringLiteral("--open"), QStringLiteral("ShowCauMag1FormX"), QStringLiteral("--user"), QStringLiteral("1")});
    ASSERT_TRUE(secondo.waitForFinished(60000));
    const QString errori = QString::fromLocal8Bit(secondo.readAllStandardError());
    EXPECT_EQ(secondo.exitCode(), 1) << errori.toStdString();
    EXPECT_TRUE(errori.contains(QStringLiteral("è già aperta da un altro programma"))) << errori.toStdString();
    EXPECT_FALSE(errori.contains(QStringLiteral("I/O error"))) << errori.toStdString();
    EXPECT_EQ(primo.state(), QProcess::Running);
    ::kill(pid_t(primo.processId()), SIGTERM);
    ASSERT_TRUE(primo.waitForFinished(60000));
    EXPECT_EQ(primo.exitCode(), 0);
}

// Two hosts on one installation with the engine in its shared mode (the
// folder "firebird" of the installation named by FIREBIRD, as
// scripts/demo.sh starts them): both log in; the first opens the rows of an
// incoming note from the article history, the second finds them held by the
// first user and shows them read-only with the holder's name.
TEST(Host, DueUtentiSullaStessaNotaDellaDemo)
{
    testing_support::TempFolder t;
    const QString inst = t.file(QStringLiteral("installazione"));
    ASSERT_EQ(costruisci(inst).codice, 0);
    ASSERT_TRUE(QFileInfo(inst + QStringLiteral("/firebird/firebird.conf")).isFile());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("FIREBIRD_LOCK"));
    env.insert(QStringLiteral("FIREBIRD"), inst + QStringLiteral("/firebird"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LD_PRELOAD"), precaricaPilota());
    env.insert(QStringLiteral("WARF_PROVA_AZIONE"), QStringLiteral("nota"));
    env.insert(QStringLiteral("WARF_PROVA_ARTICOLO"), QStringLiteral("CINT001"));
    env.insert(QStringLiteral("WARF_PROVA_LINEA"), QStringLiteral("DCAR1"));
    env.insert(QStringLiteral("WARF_PROVA_NUMERO"), QStringLiteral("0001"));
    QProcess host[2];
    const int utenti[2] = {1, 3};
    const QByteArray attesi[2] = {"testo aperto", "sola lettura: TESTO OCCUPATO DALL'UTENTE admin"};
    for (int i = 0; i < 2; ++i) {
        const QString uscita = t.file(QStringLiteral("pilota%1.txt").arg(i));
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("WARF_PROVA_USCITA"), uscita);
        host[i].setProcessEnvironment(e);
        host[i].start(inst + QStringLiteral("/warfhost"), {QStringLiteral("--open"), QStringLiteral("ShowMagFormX"),
                                                             QStringLiteral("--user"), QString::number(utenti[i])});
        ASSERT_TRUE(host[i].waitForStarted(20000));
        QByteArray stato;
        for (int k = 0; k < 600 && !stato.startsWith("testo") && !stato.startsWith("sola") &&
                        host[i].state() == QProcess::Running;
             ++k) {
            host[i].waitForFinished(100);
            stato = contenuto(uscita).trimmed();
        }
        EXPECT_EQ(stato, attesi[i]) << host[i].readAllStandardError().toStdString();
    }
    // Stopped as the demo's script stops them; a host whose shutdown hangs
    // on a window opened by the rows' closing is ended for good.
    for (QProcess& h : host) {
        if (h.state() != QProcess::Running) continue;
        ::kill(pid_t(h.processId()), SIGTERM);
        if (!h.waitForFinished(5000)) {
            h.kill();
            h.waitForFinished(10000);
        }
    }
}

TEST(Host, LeggeLeFunzioniEsportateDaUnFileElf)
{
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&fb_get_master_interface), &info), 0);
    const QString client = QString::fromLocal8Bit(info.dli_fname);
    QStringList nomi;
    QString errore;
    ASSERT_TRUE(warfhost::LeggiEsportazioniElf(client, QStringLiteral("isc_"), nomi, errore)) << errore.toStdString();
    EXPECT_TRUE(nomi.contains(QStringLiteral("isc_attach_database")));
    QStringList ordinati = nomi;
    ordinati.sort();
    EXPECT_EQ(nomi, ordinati);
    for (const QString& n : nomi) EXPECT_TRUE(n.startsWith(QLatin1String("isc_"))) << n.toStdString();
    // Imported functions are not listed as exports.
    QStringList tutti;
    ASSERT_TRUE(warfhost::LeggiEsportazioniElf(client, QString(), tutti, errore));
    EXPECT_FALSE(tutti.contains(QStringLiteral("malloc")));

    // Files that are not whole ELF files are refused, never read past their end.
    testing_support::TempFolder t;
    const QByteArray elf = contenuto(client);
    ASSERT_GT(elf.size(), 4096);
    QByteArray fuoriLimite = elf.left(64);
    // Section header table far beyond the end of the file.
    const quint64 lontano = 0x7fffffff00ull;
    memcpy(fuoriLimite.data() + 0x28, &lontano, sizeof(lontano));
    struct Caso {
        const char* nome;
        QByteArray dati;
    } casi[] = {
        {"vuoto", QByteArray()},
        {"testo", QByteArray("non sono una libreria\n")},
        {"troncato", elf.left(elf.size() / 2)},
        {"intestazione", elf.left(40)},
        {"sezioni", fuoriLimite},
    };
    for (const Caso& k : casi) {
        const QString f = t.file(QLatin1String(k.nome));
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(k.dati);
        out.close();
        QStringList n;
        QString e;
        EXPECT_FALSE(warfhost::LeggiEsportazioniElf(f, QString(), n, e)) << k.nome;
        EXPECT_FALSE(e.isEmpty()) << k.nome;
        EXPECT_TRUE(n.isEmpty()) << k.nome;
    }
}

TEST(Host, CreaIlDatabaseUtentiERegistraLeFinestre)
{
    testing_support::TempFolder t;
    const QString file = t.file(QStringLiteral("user/user.fdb"));
    warfhost::DatabaseUtenti host;
    host.apri(file);  // folder and database missing: both created
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(host.utenti().empty());
    const int primo = host.registraFinestra(1, QStringLiteral("ShowMagazziniFormX"));
    const int secondo = host.registraFinestra(2, QStringLiteral("ShowCauMag1FormX"));
    EXPECT_EQ(secondo, primo + 1);

    // Committed: another attachment sees the rows.
    Archivio altro(file);
    EXPECT_EQ(righe(altro.db, QStringLiteral("SELECT IDFINESTRA, UTENTE, FUNZIONE, HANDLEFINESTRA, "
                                             "CASE WHEN DATAORA IS NULL THEN 0 ELSE 1 END FROM VELMOLOGFUNZ ORDER BY 1")),
              (QStringList{QStringLiteral("%1|1|ShowMagazziniFormX|<null>|1").arg(primo),
                           QStringLiteral("%1|2|ShowCauMag1FormX|<null>|1").arg(secondo)}));
}

} // namespace
