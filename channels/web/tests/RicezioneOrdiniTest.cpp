// The receptions of the partner's orders on a temporary archive, against
// the local FTP and HTTP services: an order becomes one session of free
// serials, a new customer and one committed customer order, once; an order
// short of serials leaves nothing; special brands split it in two; the
// unattended reception counts its orders in LOGSCARZQF; the checks before
// a synchronisation and the program's outcome.
#include "channels/web/RicezioneOrdini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "channels/data/SchemaPortale.h"
#include "channels/portal/OrdiniPortale.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/DatiProva.h"
#include "testing/core/TempDir.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/servers/ServerFtp.h"
#include "testing/servers/ServerHttp.h"

using namespace warf;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

const QString kUtenteFtp = QStringLiteral("negozio");
const QString kPassword = QStringLiteral("S3greta!x");

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RicezioneOrdiniTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("RicezioneOrdini"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaPortale(s);
            inst.applyCompanySchema(s);
        });
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('CAR1', 'DCAR', 4, 1)");
        sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO) VALUES ('ORD', 'ORDV', 1)");
        sql("INSERT INTO AGENTI (CODICE, USERNAME, EMAIL) VALUES ('4', 'agente4', 'agente4@esempio.it')");
        articolo(QStringLiteral("BORSA"), QString(), QStringLiteral("CODICE2"), QStringLiteral("'BO1234567'"));
        articolo(QStringLiteral("SCARPA"), QString(), QStringLiteral("CODICE2"), QStringLiteral("'sc998877001'"));
        for (const char* b : {"BO0001", "BO0002", "BO0003", "BO0004"}) seriale(b, "BORSA");
        for (const char* b : {"SC0001", "SC0002", "SC0003"}) seriale(b, "SCARPA");
        // BO0001 is held by a confirmed session of the warehouse.
        sql("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO) VALUES (90, 'AUTORIZZATO', 1)");
        sql("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS) VALUES "
            "(GEN_ID(P_STOINSCAR, 1), 90, 'BO0001', 1)");
        impostazione(QStringLiteral("InizioRangeClienti1"), QStringLiteral("5000"));
        impostazione(QStringLiteral("FineRangeClienti1"), QStringLiteral("5999"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), inst.companyFolder());
        plat::setProgramFolder(inst.programFolder());
        ctx_ = contesto(utente);
        for (const auto& [k, v] : std::initializer_list<std::pair<const char*, QString>>{
                 {"ZQFCODAGENTE", QStringLiteral("4")},
                 {"ZQFLINEARICEVIWEB", QStringLiteral("ORD")},
                 {"ZQFPERCORSOFILEEXPORT", export_.path() + QLatin1Char('/')},
                 {"FTPSCARICAORDPERCFTP", QStringLiteral("ordini")},
                 {"FTPSCARICAORDPERCLOCALE", locale_.path() + QLatin1Char('/')},
                 {"FTPSCARICATIORDPERCFTP", QStringLiteral("/elaborati/")},
                 {"USERFTP", kUtenteFtp},
                 // The local services have no TLS.
                 {"ConsentiTrasferimentiInChiaro", QStringLiteral("1")}})
            imposta(k, v);
        SettaValoreTabXProtetto(*ctx_, QStringLiteral("PWDFTP"), kPassword, true);
        QDir(remoto_.path()).mkpath(QStringLiteral("ordini"));
        QDir(remoto_.path()).mkpath(QStringLiteral("elaborati"));
    }
    void TearDown() override
    {
        for (const char* v : {"EXPORT_PROVA_CARTELLA", "EXPORT_PROVA_ARGOMENTI", "EXPORT_PROVA_ESITO", "EXPORT_PROVA_CODICE"})
            qunsetenv(v);
        portale_.reset();
        if (libreria_.isLoaded()) libreria_.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    void seriale(const char* barcode, const char* articolo)
    {
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, RIFLINEADOCINGRESSO, "
                           "PRESENTE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', 'CAR1', 1)")
                .arg(QLatin1String(barcode), QLatin1String(articolo)));
    }
    void imposta(const char* nome, const QString& valore)
    {
        (*ctx_)->SettaValoreTabX(QString::fromLatin1(nome), valore, true);
    }
    TOrdiniPortaleForm& portale()
    {
        if (!portale_) portale_ = std::make_unique<TOrdiniPortaleForm>(nullptr, ctx_);
        return *portale_;
    }
    // The processing stand-in in the program folder, its calls emptied.
    void conImpegno()
    {
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        ASSERT_TRUE(libreria_.load(QStringLiteral("VelmoElab.dll")));
        libreria_.function<void (*)()>("VelmoElabProvaAzzera")();
    }
    QString chiamate() { return QString::fromUtf8(libreria_.function<const char* (*)()>("VelmoElabProvaChiamate")()).trimmed(); }
    // An order file in the remote order folder.
    void ordineFtp(const QString& nome, const QByteArray& contenuto)
    {
        QFile f(remoto_.file(QStringLiteral("ordini/") + nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    // The stand-in export program as the synchronisations' program, writing
    // its outcome into the export folder: the file its calls are added to.
    QString programmaProva()
    {
        imposta("ZQFEXEEXPORTOTALE", QStringLiteral(WARF_EXPORT_PROVA));
        qputenv("EXPORT_PROVA_CARTELLA", export_.path().toLocal8Bit());
        const QString argomenti = export_.file(QStringLiteral("argomenti.txt"));
        qputenv("EXPORT_PROVA_ARGOMENTI", argomenti.toLocal8Bit());
        return argomenti;
    }
    QByteArray fileA77() { return leggi(testing_support::CartellaTest() + QStringLiteral("ordine-A-77.csv")); }
    void nuovaVista() { (*ctx_)->IBTransaction1.restart(); }

    testing_support::TempFolder remoto_, locale_, export_;
    TTabXForm** ctx_ = nullptr;
    std::unique_ptr<TOrdiniPortaleForm> portale_;
    plat::SiblingLibrary libreria_;
};

class RicezioneFtpTest : public RicezioneOrdiniTest {
protected:
    void SetUp() override
    {
        RicezioneOrdiniTest::SetUp();
        server_ = std::make_unique<testing_support::ServerFtp>(kUtenteFtp, kPassword, remoto_.path());
        ASSERT_NE(server_->Porta(), 0) << server_->Errori().toStdString();
        imposta("HOSTFTP", server_->Host());
    }
    std::unique_ptr<testing_support::ServerFtp> server_;
};

TEST_F(RicezioneFtpTest, AnOrderFileBecomesOneCommittedOrderOfFreeSerialsOnce)
{
    ordineFtp(QStringLiteral("ordine&77.csv"), fileA77());
    conImpegno();
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        EXPECT_EQ(f.Lista, QStringList{QStringLiteral("ordine&77.csv")});
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().endsWith(QStringLiteral("Ordini scaricati")))
            << f.MemoLog->toPlainText().toStdString();
        EXPECT_FALSE(f.MemoFtp->toPlainText().contains(kPassword));
        EXPECT_TRUE(f.MemoFtp->toPlainText().contains(QStringLiteral("PASS ********")));
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    nuovaVista();

    // One session, its three serials the lowest free ones (BO0001 is held).
    EXPECT_EQ(val("SELECT COUNT(*) || ' ' || MIN(STATUS) || ' ' || COALESCE(MIN(IDUTENTE), -9) || ' ' || MIN(IDAGENTE) || ' ' "
                  "|| MIN(NATURA) FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-77'"),
              QStringLiteral("1 AUTORIZZATO -9 4 WEBZQF"));
    const QString sessione = val("SELECT IDSESSIONE FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-77'");
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEBARCODE, ' ') FROM (SELECT CODICEBARCODE FROM P_STOINSCAR WHERE "
                                 "IDSESSIONE = %1 ORDER BY CODICEBARCODE)")
                      .arg(sessione)),
              QStringLiteral("BO0002 SC0001 SC0002"));

    // The customer of the last row's shipping data, the name cut to 64.
    const QString ordine = val("SELECT RIFIDORDCONFERMA FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-77'");
    const QString cliente = val(QStringLiteral("SELECT CODICECLIENTE FROM ORDC WHERE ID = %1").arg(ordine));
    EXPECT_EQ(cliente, QStringLiteral("5000"));
    EXPECT_EQ(val("SELECT CODIVAABITUALE || '|' || RAGSOC || '|' || INDIRIZZO || '|' || CITTA || '|' || CAP || '|' || "
                  "TELEFONO1 || '|' || NAZIONE || '|' || INFO1 || '|' || EMAIL FROM CLIENTI WHERE CODICE = '5000'").toStdString(),
              QStringLiteral("22|Anna Rossi Spedizioni Internazionali di Prodotti di Pelletteria |Corso Alpi 22, "
                             "interno 4|Rovereto|38068|0464 654321|Italia|ORD|anna.rossi@esempio.it").toStdString());
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || NOTE || '|' || INFO1 || '|' || (SELECT COUNT(*) FROM RIGHEORDC R "
                                 "WHERE R.CODICEDOCUMENTO = O.ID) FROM ORDC O WHERE ID = %1")
                      .arg(ordine)),
              QStringLiteral("ORD|ORDINE ZQF ID A-77 - Web 77|A-77|3"));
    EXPECT_EQ(chiamate(), QStringLiteral("AnteImpegnoArticoliOrdC|%1|%2|1").arg(utente).arg(ordine));

    // Moved on the server under its listed name, deleted locally.
    EXPECT_TRUE(QDir(remoto_.file(QStringLiteral("ordini"))).isEmpty());
    EXPECT_TRUE(QFile::exists(remoto_.file(QStringLiteral("elaborati/ordine&77.csv"))));
    EXPECT_TRUE(QDir(locale_.path()).isEmpty());
    const QByteArray log = leggi(export_.file(QStringLiteral("logZQF.txt")));
    EXPECT_TRUE(log.contains("Ricevi ordine&77.csv"));
    EXPECT_FALSE(log.contains(kPassword.toUtf8()));

    // While another station receives, this one is refused and receives nothing.
    ordineFtp(QStringLiteral("altra.csv"), fileA77());
    {
        plat::Database altro;
        altro.databaseName = inst.companyArchive();
        altro.params = (*ctx_)->IBDatabase1.params;
        altro.connect();
        TMarcaInCorso presa(altro, QStringLiteral("RICEZIONE_ZQF"), 1, utente + 1);
        ASSERT_EQ(presa.Prendi(), TMarcaInCorso::TEsito::Presa);
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        messaggi.clear();
        f.ButtonRiceviClick();
        EXPECT_EQ(messaggi.texts(), QStringList{TMarcaInCorso::TestoOccupata()});
        presa.Rilascia();
        altro.disconnect();
    }
    EXPECT_TRUE(QFile::exists(remoto_.file(QStringLiteral("ordini/altra.csv"))));
    QFile::remove(remoto_.file(QStringLiteral("ordini/altra.csv")));

    // The same order sent again while its session waited is not received
    // a second time.
    sql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'CONFERMA AGE' WHERE IDSESSIONE = %1").arg(sessione));
    ordineFtp(QStringLiteral("di-nuovo.csv"), fileA77());
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().contains(QStringLiteral("Errore: Ordine id A-77 (Web 77) già ricevuto")));
        EXPECT_TRUE(f.MemoLog->toPlainText().endsWith(QStringLiteral("Impossibile scaricare gli ordini")));
    }
    nuovaVista();
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-77'"), QStringLiteral("1"));

    // Sent again once confirmed (or left on the server by a move that
    // failed): not received a second time while its order is there.
    sql(QStringLiteral("UPDATE P_ORDINI SET STATUS = 'AUTORIZZATO' WHERE IDSESSIONE = %1").arg(sessione));
    const QString numero = val(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE ID = %1").arg(ordine));
    ordineFtp(QStringLiteral("ancora.csv"), fileA77());
    nuovaVista();
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().contains(QStringLiteral("Errore: Ordine id A-77 (Web 77) già ricevuto "
                                                                     "nell'ordine cliente n° %1 linea ORD: non scaricato "
                                                                     "di nuovo")
                                                          .arg(numero)))
            << f.MemoLog->toPlainText().toStdString();
    }
    nuovaVista();
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-77'"), QStringLiteral("1"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE INFO1 = 'A-77'"), QStringLiteral("1"));
}

TEST_F(RicezioneFtpTest, AnOrderShortOfSerialsLeavesNothingBehind)
{
    sql("UPDATE ANASERMAG SET PRESENTE = 0 WHERE CODICEBARCODE IN ('SC0002', 'SC0003')");
    ordineFtp(QStringLiteral("a77.csv"), fileA77());
    const QString righeSessioni = val("SELECT COUNT(*) FROM P_STOINSCAR");
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        const QStringList memo = f.MemoLog->toPlainText().split(QLatin1Char('\n'));
        EXPECT_TRUE(memo.contains(QStringLiteral("Errore: Ordine id A-77 (Web 77) trovati 1 barcode su 2 richiesti - "
                                                 "sc998877001")));
        EXPECT_EQ(memo.last(), QStringLiteral("Impossibile scaricare gli ordini"));
    }
    nuovaVista();
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC"), QStringLiteral("0"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-77'"), QStringLiteral("0"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_STOINSCAR"), righeSessioni);
    EXPECT_EQ(val("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = '5000'"), QStringLiteral("0"));
    // Moved all the same: it is handled by hand from the messages.
    EXPECT_TRUE(QFile::exists(remoto_.file(QStringLiteral("elaborati/a77.csv"))));
}

// Two receptions from one window: the second writes on the archive as it is
// then, the statements of the first let go with it (a trigger made between
// the two refuses the second's order rows, so that order stays waiting).
TEST_F(RicezioneFtpTest, TheSecondReceptionOfAWindowWritesOnTheArchiveAsItIsThen)
{
    ordineFtp(QStringLiteral("a77.csv"), fileA77());
    conImpegno();
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleFTPForm f(&portale(), ctx_);
    f.ButtonRiceviClick();
    ASSERT_TRUE(f.MemoLog->toPlainText().endsWith(QStringLiteral("Ordini scaricati"))) << f.MemoLog->toPlainText().toStdString();
    sql("CREATE EXCEPTION E_RIGHE 'riga rifiutata'");
    sql("CREATE TRIGGER T_RIGHE FOR RIGHEORDC BEFORE INSERT AS BEGIN EXCEPTION E_RIGHE; END");
    ordineFtp(QStringLiteral("a78.csv"), fileA77().replace("A-77", "A-78").replace("Web 77", "Web 78").replace("2.4", "1.0"));
    f.ButtonRiceviClick();
    const QStringList memo = f.MemoLog->toPlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(memo.filter(QStringLiteral("Errore: Ordine id A-78 (Web 78) non confermato")).size() == 1)
        << memo.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(memo.last(), QStringLiteral("Impossibile scaricare gli ordini"));
    nuovaVista();
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC"), QStringLiteral("1"));
    EXPECT_EQ(val("SELECT STATUS FROM P_ORDINI WHERE ID_RIF_ORIG = 'A-78'"), QStringLiteral("CONFERMA AGE"));
}

// A row of quantity 0 is skipped before its serials are looked for: the
// order is received with the other rows' serials, even with none free
// for that article.
TEST_F(RicezioneFtpTest, ARowOfQuantityZeroLooksForNoSerial)
{
    sql("UPDATE ANASERMAG SET PRESENTE = 0 WHERE CODICEARTICOLO = 'SCARPA'");
    ordineFtp(QStringLiteral("a77.csv"), fileA77().replace("\"Italia\",\"2.4\"", "\"Italia\",\"0.0\""));
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().endsWith(QStringLiteral("Ordini scaricati"))) << f.MemoLog->toPlainText().toStdString();
    }
    nuovaVista();
    EXPECT_EQ(val("SELECT LIST(S.CODICEBARCODE, ' ') FROM P_STOINSCAR S JOIN P_ORDINI O ON O.IDSESSIONE = S.IDSESSIONE "
                  "WHERE O.ID_RIF_ORIG = 'A-77'"),
              QStringLiteral("BO0002"));
    const QByteArray log = leggi(export_.file(QStringLiteral("logZQF.txt")));
    EXPECT_TRUE(log.contains("ScaricaOrdine BO1234567 1"));
    EXPECT_FALSE(log.contains("ScaricaOrdine sc998877001")) << log.toStdString();
}

// A file the partner is still writing is received only once whole; a file
// that is no single order never reaches the processed folder: it goes to
// the discard folder, or stays listed when it may still be completed,
// each with its line in the log. No order is ever made from part of a file.
TEST_F(RicezioneFtpTest, OnlyWholeOrderFilesAreReceived)
{
    for (const char* b : {"SC0004", "SC0005", "SC0006"}) seriale(b, "SCARPA");
    testing_support::TempFolder resti;
    testing_support::ServerFtp::Opzioni opzioni;
    opzioni.resti = resti.path();
    server_ = std::make_unique<testing_support::ServerFtp>(kUtenteFtp, kPassword, remoto_.path(), opzioni);
    ASSERT_NE(server_->Porta(), 0) << server_->Errori().toStdString();
    imposta("HOSTFTP", server_->Host());
    imposta("FTPSCARTATIORDPERCFTP", QStringLiteral("/scartati"));
    QDir(remoto_.path()).mkpath(QStringLiteral("scartati"));

    const QList<QByteArray> a77 = fileA77().split('\n');   // header, two rows, ""
    auto ordine = [&](const char* id) { return fileA77().replace("#A-77", QByteArray("#") + id); };
    auto cresce = [&](const QString& nome, const QByteArray& intero, qsizetype prima) {
        ordineFtp(nome, intero.left(prima));
        QFile f(resti.file(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(intero.mid(prima));
    };
    // Still written while listed and downloaded: cut at a line end, inside
    // a line, and empty.
    cresce(QStringLiteral("a-riga.csv"), ordine("A-71"), a77[0].size() + a77[1].size() + 2);
    cresce(QStringLiteral("b-dentro.csv"), ordine("A-72"), a77[0].size() + a77[1].size() + 40);
    cresce(QStringLiteral("c-vuoto.csv"), ordine("A-73"), 0);
    // Not an order file whatever comes: UTF-16, two orders.
    const QString testo = QString::fromUtf8(ordine("A-74"));
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(testo.utf16()), testo.size() * 2);
    ordineFtp(QStringLiteral("d-utf16.csv"), utf16);
    ordineFtp(QStringLiteral("e-due.csv"), a77[0] + '\n' + a77[1] + '\n' + QByteArray(a77[2]).replace("#A-77", "#A-76") + '\n');
    // Cut inside its last line and never completed.
    ordineFtp(QStringLiteral("f-tagliato.csv"), ordine("A-78").chopped(30));

    auto cartella = [&](const char* c) {
        QStringList l = QDir(remoto_.file(QString::fromLatin1(c))).entryList(QDir::Files);
        return l.join(QLatin1Char(' '));
    };
    auto righeOrdini = [&] {
        return val("SELECT LIST(R, ' ') FROM (SELECT O.INFO1 || ':' || (SELECT COUNT(*) FROM RIGHEORDC R WHERE "
                   "R.CODICEDOCUMENTO = O.ID) AS R FROM ORDC O ORDER BY O.INFO1)");
    };
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().endsWith(QStringLiteral("Impossibile scaricare gli ordini")));
    }
    nuovaVista();
    EXPECT_EQ(righeOrdini(), QString());
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE IDSESSIONE <> 90"), QStringLiteral("0"));
    EXPECT_EQ(cartella("ordini"), QStringLiteral("a-riga.csv b-dentro.csv c-vuoto.csv f-tagliato.csv"));
    EXPECT_EQ(cartella("scartati"), QStringLiteral("d-utf16.csv e-due.csv"));
    EXPECT_EQ(cartella("elaborati"), QString());
    const QString log = QString::fromUtf8(leggi(export_.file(QStringLiteral("logZQF.txt"))));
    for (const QString& riga :
         {QStringLiteral("Errore: file a-riga.csv non ricevuto - in scrittura sul server (%1 byte all'elenco, %1 scaricati, "
                         "%2 ora): resta sul server per la prossima ricezione")
              .arg(a77[0].size() + a77[1].size() + 2)
              .arg(ordine("A-71").size()),
          QStringLiteral("Errore: file c-vuoto.csv non ricevuto - in scrittura sul server (0 byte all'elenco"),
          QStringLiteral("Errore: file d-utf16.csv illeggibile - il file contiene caratteri nulli (un testo UTF-16?) e non "
                         "è un file d'ordine: spostato in /scartati"),
          QStringLiteral("Errore: file e-due.csv illeggibile - il file contiene più ordini (A-77, A-76): spostato in "
                         "/scartati"),
          QStringLiteral("Errore: file f-tagliato.csv illeggibile - riga 3 incompleta: resta sul server")})
        EXPECT_TRUE(log.contains(riga)) << riga.toStdString() << "\n" << log.toStdString();

    // Written whole by now: received whole; the cut one stays, told again.
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().contains(QStringLiteral("f-tagliato.csv illeggibile")));
    }
    nuovaVista();
    EXPECT_EQ(righeOrdini(), QStringLiteral("A-71:3 A-72:3 A-73:3"));
    EXPECT_EQ(cartella("ordini"), QStringLiteral("f-tagliato.csv"));
    EXPECT_EQ(cartella("elaborati"), QStringLiteral("a-riga.csv b-dentro.csv c-vuoto.csv"));
}

TEST_F(RicezioneFtpTest, SpecialBrandsSplitTheOrderOnTwoSeries)
{
    sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('ORDS', 'ORDC', 4, 1)");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
        "VALUES ('ORDSV', 'ORDS', 'Ordine speciali', 'C', '1')");
    sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('ORDS', 'ORDSV', 1, 'WEBSPE')");
    imposta("FTPSCARICATIORDCODMARSPE", QStringLiteral("XX, SC"));
    imposta("FTPSCARICATIORDSPELINEA", QStringLiteral("ORDS"));
    ordineFtp(QStringLiteral("a77.csv"), fileA77());
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        EXPECT_TRUE(f.MemoLog->toPlainText().endsWith(QStringLiteral("Ordini scaricati")))
            << f.MemoLog->toPlainText().toStdString();
    }
    nuovaVista();
    EXPECT_EQ(val("SELECT LIST(R, ' / ') FROM (SELECT O.LINEA || ':' || O.NOTE || ':' || (SELECT LIST(R.SERIALE) FROM "
                  "RIGHEORDC R WHERE R.CODICEDOCUMENTO = O.ID) AS R FROM ORDC O ORDER BY O.LINEA)"),
              QStringLiteral("ORD:ORDINE ZQF ID A-77 - Web 77 <rif ord on-line: A-77> <ordine tipo: gruppo>:BO0002 / "
                             "ORDS:ORDINE ZQF ID A-77 - Web 77 <rif ord on-line: A-77> <ordine tipo: gruppo>:SC0001,SC0002"));
    // A customer for each pass, on the series of its pass.
    EXPECT_EQ(val("SELECT LIST(INFO1, ' ') FROM (SELECT INFO1 FROM CLIENTI WHERE CODICE STARTING WITH '50' ORDER BY CODICE)"),
              QStringLiteral("ORDS ORD"));
}

// A server that cannot be reached: the user reads what to check, in
// Italian, and nothing is listed, whichever reception.
TEST_F(RicezioneOrdiniTest, AnUnreachableServerIsToldInItalianAndListsNothing)
{
    imposta("HOSTFTP", QStringLiteral("127.0.0.1:1"));
    imposta("ZQFWEBSERVICEURL", QStringLiteral("http://127.0.0.1:1/ordini"));
    const QString server = QStringLiteral("Server 127.0.0.1:1 non raggiungibile: controllare l'indirizzo nelle "
                                          "impostazioni internet e la connessione di rete");
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        EXPECT_TRUE(f.Lista.isEmpty());
    }
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Impossibile recuperare elenco ordini \n") + server))
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
    messaggi.clear();
    {
        TOrdiniPortaleZQFForm f(&portale(), ctx_);
        EXPECT_TRUE(f.Lista.isEmpty());
    }
    const QString web = messaggi.texts().value(messaggi.find(QStringLiteral("Impossibile recuperare")));
    EXPECT_TRUE(web.startsWith(QStringLiteral("Impossibile recuperare elenco ordini \nhttp://127.0.0.1:1/ordini")));
    EXPECT_TRUE(web.endsWith(QLatin1Char('\n') + server)) << web.toStdString();
}

// ---------------------------------------------------------------- the web service

const QByteArray kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<documenti>
  <documento><ord_ID>5101</ord_ID><ord_codiceweb>W-5101</ord_codiceweb>
    <IndirizzoSpedizione><nome>Anna</nome><cognome>D'Rossi</cognome></IndirizzoSpedizione>
    <articoli><articolo><art_qta>2.4</art_qta><CodArticolo>880012</CodArticolo></articolo>
      <articolo><art_qta>1</art_qta><CodArticolo>880012</CodArticolo></articolo></articoli></documento>
  <documento><ord_ID>5102</ord_ID><ord_codiceweb>W-5102</ord_codiceweb>
    <IndirizzoSpedizione><nome>Marta</nome></IndirizzoSpedizione>
    <articoli><articolo><art_qta>5</art_qta><CodArticolo>770001</CodArticolo></articolo></articoli></documento>
  <documento><ord_ID>5100</ord_ID><ord_codiceweb>W-5100</ord_codiceweb>
    <IndirizzoSpedizione><nome>Ugo</nome><cognome>Neri</cognome></IndirizzoSpedizione>
    <articoli/></documento>
</documenti>)";

class RicezioneWebTest : public RicezioneOrdiniTest {
protected:
    void SetUp() override
    {
        RicezioneOrdiniTest::SetUp();
        server_ = std::make_unique<testing_support::ServerHttp>(
            [](const testing_support::RichiestaHttp&) { return testing_support::RispostaHttp{200, kXml, "text/xml"}; });
        imposta("ZQFWEBSERVICEURL", server_->Indirizzo(QStringLiteral("/ordini")));
        imposta("ZQFCODCLIENTE", QStringLiteral("1000"));
        imposta("ZQFWEBSERVICEUTENTE", QStringLiteral("zqf"));
        SettaValoreTabXProtetto(*ctx_, QStringLiteral("ZQFWEBSERVICEPWD"), kPassword, true);
        // The web service names the articles by their second code, in digits.
        sql("UPDATE ANAMAG SET CODICE2 = CASE CODICE WHEN 'BORSA' THEN '880012' ELSE '770001' END");
        // 5100 was received already for the partner's customer.
        sql("INSERT INTO ORDC (ID, LINEA, INFO1, CODICECLIENTE, SCARICATO) VALUES (GEN_ID(IDORDCCOUNTER, 1), "
            "'ORD', '5100', '1000', 1)");
        nuovaVista();
    }
    std::unique_ptr<testing_support::ServerHttp> server_;
};

TEST_F(RicezioneWebTest, TheUnattendedReceptionCountsItsOrdersAndCommitments)
{
    plat::ScriptedMessages messaggi;
    // What the user typed in the portal window before.
    portale().EditCodiceCli->setText(QStringLiteral("1000"));
    portale().EditOrdSap->setText(QStringLiteral("55"));
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    // Listed in the answer's order, without the one received already.
    EXPECT_EQ(f.Lista, (QStringList{QStringLiteral("5101"), QStringLiteral("5102")}));
    // Without the processing library every received order is a failed commitment.
    f.RiceviOrdiniAutomatico();
    nuovaVista();
    EXPECT_EQ(val("SELECT TOTALESCAR || ' ' || TOTALEERRORISCAR || ' ' || TOTALEIMP || ' ' || TOTALEERRORIIMP || ' ' || "
                  "LISTAORIDINIERRORI FROM LOGSCARZQF"),
              QStringLiteral("1 1 0 1 5102"));
    EXPECT_TRUE(f.MemoLog->toPlainText().contains(
        QStringLiteral("Errore: Ordine id 5102 (W-5102) trovati 3 barcode su 5 richiesti - 770001")))
        << f.MemoLog->toPlainText().toStdString();
    // The order of the web service, its shipping name with "´" for the
    // quote; its two rows of one article get three different serials.
    EXPECT_EQ(val("SELECT CODICECLIENTE || '|' || RAGSOCDEST || '|' || INFO1 || '|' || NOTE || '|' || (SELECT LIST(R.SERIALE) "
                  "FROM RIGHEORDC R WHERE R.CODICEDOCUMENTO = O.ID) FROM ORDC O WHERE INFO1 = '5101'"),
              QStringLiteral("1000|Anna D´Rossi|5101|ORDINE ZQF ID 5101 - W-5101|BO0002,BO0003,BO0004"));
    // The portal's fields as the user left them: a confirmation of the
    // user's own never takes the partner's order id.
    EXPECT_EQ(portale().EditCodiceCli->text(), QStringLiteral("1000"));
    EXPECT_EQ(portale().EditOrdSap->text(), QStringLiteral("55"));
    EXPECT_FALSE(portale().NumeroEsternoTesto);
    const QByteArray log = leggi(export_.file(QStringLiteral("logZQF.txt")));
    EXPECT_TRUE(log.contains("Errore: Impossibile estrarre nome cognome da indirizzo spedizione - ordine 5102"));
    EXPECT_FALSE(log.contains(kPassword.toUtf8()));
    // The password went as basic authentication only.
    const QByteArray atteso = "Basic " + QByteArray("zqf:" + kPassword.toUtf8()).toBase64();
    for (const auto& r : server_->Richieste()) {
        EXPECT_EQ(r.intestazioni.value("authorization"), atteso);
        EXPECT_FALSE(r.percorso.contains(kPassword.toUtf8()));
    }
    // Nothing left to receive: the next run writes a row of zeros.
    f.RiceviOrdiniAutomatico();
    nuovaVista();
    EXPECT_EQ(val("SELECT LIST(TOTALESCAR || ' ' || TOTALEERRORISCAR, '/') FROM (SELECT * FROM LOGSCARZQF ORDER BY ID)"),
              QStringLiteral("1 1/0 1"));
}

// With the processing library itself: the unattended reception's second
// round over the received orders counts their commitments and leaves them
// committed.
TEST_F(RicezioneWebTest, TheUnattendedReceptionLeavesItsOrdersCommitted)
{
    const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
    QFile::remove(dest);
    ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), dest));
    // The library's own context has no current warehouse: the line names it.
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'ORD'");
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    f.RiceviOrdiniAutomatico();
    nuovaVista();
    EXPECT_EQ(val("SELECT TOTALESCAR || ' ' || TOTALEERRORISCAR || ' ' || TOTALEIMP || ' ' || TOTALEERRORIIMP || ' ' || "
                  "LISTAORIDINIERRORI FROM LOGSCARZQF"),
              QStringLiteral("1 1 1 0 5102"));
    EXPECT_EQ(val("SELECT COALESCE(SCARICATO, 0) || ' ' || (SELECT COUNT(*) FROM MOVORD M WHERE M.RIFIDDOC = O.ID) FROM ORDC O "
                  "WHERE INFO1 = '5101'"),
              QStringLiteral("1 3"))
        << val("SELECT LIST(CAUSALE || ':' || QUANTITAORDINATA || ':' || COALESCE(NUMEROSERIALE, '-'), ',') FROM MOVORD").toStdString()
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messaggi.find(QStringLiteral("Errore")), -1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// An answer that is no list of orders (a page, the partner's error
// document) receives nothing and leaves the last reception date, so that
// the next request asks again from it; an empty list is "no orders"; an
// order without rows is not received.
TEST_F(RicezioneWebTest, AnAnswerThatIsNoOrderListReceivesNothing)
{
    imposta("ZQFDATAULTIMOSINCRO", QStringLiteral("28/12/2026"));
    const QByteArray senzaRighe = R"(<documenti><documento><ord_ID>5103</ord_ID><ord_codiceweb>W-5103</ord_codiceweb>
        <articoli/></documento></documenti>)";
    struct Caso {
        QByteArray risposta;
        QString messaggio, memo;
    } casi[] = {
        {"<html><head><title>Manutenzione</title></head><body><div>Torniamo presto</div><div>Grazie</div></body></html>",
         QStringLiteral("elemento principale <html> invece di <documenti>"), QStringLiteral("Impossibile scaricare gli ordini")},
        {"<errore><codice>401</codice><descrizione>Credenziali scadute</descrizione></errore>",
         QStringLiteral("elemento principale <errore> invece di <documenti>"), QStringLiteral("Impossibile scaricare gli ordini")},
        {"<documenti/>", QStringLiteral("Nessun ordine da scaricare"), QString()},
        {senzaRighe, QString(), QStringLiteral("Errore: Ordine id 5103 (W-5103) senza righe di articoli: non scaricato")},
    };
    const QString sessioni = val("SELECT COUNT(*) FROM P_ORDINI"), ordini = val("SELECT COUNT(*) FROM ORDC");
    plat::ScriptedMessages messaggi;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.risposta.toStdString());
        server_->Rispondi(200, c.risposta, "text/xml");
        server_->Rispondi(200, c.risposta, "text/xml");
        messaggi.clear();
        TOrdiniPortaleZQFForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
        const QString tutti = messaggi.texts().join(QLatin1Char('|'));
        if (!c.messaggio.isEmpty()) EXPECT_TRUE(tutti.contains(c.messaggio)) << tutti.toStdString();
        if (c.memo.isEmpty()) EXPECT_FALSE(f.MemoLog->toPlainText().contains(QStringLiteral("Impossibile scaricare")));
        else EXPECT_TRUE(f.MemoLog->toPlainText().contains(c.memo)) << f.MemoLog->toPlainText().toStdString();
        EXPECT_FALSE(f.MemoLog->toPlainText().contains(QStringLiteral("Ordini scaricati")));
        nuovaVista();
        EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI"), sessioni);
        EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC"), ordini);
        EXPECT_EQ((*ctx_)->ValoreTabX(QStringLiteral("ZQFDATAULTIMOSINCRO"), true), QStringLiteral("28/12/2026"));
    }
}

TEST_F(RicezioneWebTest, ASynchronisationIsRefusedOrRunAsItsChecksAndProgramSay)
{
    programmaProva();
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    messaggi.clear();
    // The order of the reception series still uncommitted.
    sql("UPDATE ORDC SET SCARICATO = 0");
    nuovaVista();
    f.ButtonSyncTotaleClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Presenza di ordini non scaricati o non impegnati")});

    // Committed, the orders still to receive let it go on; the program
    // refuses: its notice, and no word of a missing outcome file.
    sql("UPDATE ORDC SET SCARICATO = 1");
    nuovaVista();
    messaggi.clear();
    qputenv("EXPORT_PROVA_CODICE", "1002");
    f.ButtonSyncTotaleClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il sincro totale magazzino ZQF?"),
                                             QStringLiteral("Impossibile effettuare sincro: trovati ordini da scaricare.")}));
    EXPECT_FALSE(f.MemoLog->toPlainText().contains(QStringLiteral("Errore impossibile trovare file")));

    // An outcome of anomalies, just written: the next start waits ten minutes.
    qputenv("EXPORT_PROVA_CODICE", "1000");
    qputenv("EXPORT_PROVA_ESITO", "<ack>KO</ack>\n");
    messaggi.clear();
    f.ButtonSyncTotale->setEnabled(true);
    QFile::remove(export_.file(QStringLiteral("ultimoEsito.txt")));
    f.ButtonSyncTotaleClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il sincro totale magazzino ZQF?"),
                                             QStringLiteral("L'aggiornamento non si è concluso correttamente\nCi sono "
                                                            "state anomalie.")}));
    messaggi.clear();
    f.ButtonSyncTotaleClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attendere almeno 10 minuti da ultimo sincro")});
}

// The daily synchronisation: the same checks as the full one, the program
// run without arguments and its outcome read, and no minimum interval.
TEST_F(RicezioneWebTest, TheDailySynchronisationRunsTheProgramBareAsOftenAsAsked)
{
    const QString argomenti = programmaProva();
    qputenv("EXPORT_PROVA_ESITO", "<esito>\n<ack>OK</ack>\n</esito>\n");
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    messaggi.clear();
    sql("UPDATE ORDC SET SCARICATO = 0");
    nuovaVista();
    f.ButtonAggGiornalieroClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Presenza di ordini non scaricati o non impegnati")});
    EXPECT_FALSE(QFile::exists(argomenti));

    sql("UPDATE ORDC SET SCARICATO = 1");
    nuovaVista();
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    f.ButtonAggGiornalieroClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Avviare il sincro giornaliero magazzino ZQF?")});
    EXPECT_FALSE(QFile::exists(argomenti));

    // Twice in a row: the outcome just written does not hold the second back
    // (the orders still to receive are listed first and let it go on).
    f.MemoLog->clear();
    f.ButtonAggGiornalieroClick();
    f.ButtonAggGiornalieroClick();
    EXPECT_EQ(leggi(argomenti), QByteArray("\n\n"));
    const QStringList memo = f.MemoLog->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(memo.mid(1, 6), (QStringList{QStringLiteral("Sincro avviato"), QStringLiteral("Sincro terminato"),
                                           QStringLiteral("<esito>"), QStringLiteral("<ack>OK</ack>"),
                                           QStringLiteral("</esito>"),
                                           QStringLiteral("L'aggiornamento si è concluso correttamente.")}))
        << f.MemoLog->toPlainText().toStdString();
    EXPECT_EQ(messaggi.find(QStringLiteral("Attendere")), -1);

    // Without its outcome file after the run: the notice says so.
    qunsetenv("EXPORT_PROVA_ESITO");
    QFile::remove(export_.file(QStringLiteral("ultimoEsito.txt")));
    messaggi.clear();
    f.ButtonAggGiornalieroClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il sincro giornaliero magazzino ZQF?"),
                                             QStringLiteral("Errore: Impossibile recuperare esito ultimo sincro")}));
}

// A customer of the settings that the register does not hold: said on
// opening, and no order is written for it.
TEST_F(RicezioneWebTest, NoOrderIsReceivedForACustomerOfTheSettingsThatIsNotThere)
{
    imposta("ZQFCODCLIENTE", QStringLiteral("ZZZ99"));
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    const QString motivo = QStringLiteral("il Codice cliente \"ZZZ99\" delle impostazioni internet non esiste in anagrafica "
                                          "clienti: correggerlo prima di scaricare gli ordini");
    EXPECT_EQ(messaggi.texts(), QStringList{QLatin1Char('I') + motivo.mid(1)});
    f.ButtonRiceviClick();
    for (const char* id : {"5101 (W-5101", "5102 (W-5102"})
        EXPECT_TRUE(f.MemoLog->toPlainText().contains(QStringLiteral("Errore: Ordine id ") + QLatin1String(id) +
                                                      QStringLiteral(") non scaricato: ") + motivo))
            << f.MemoLog->toPlainText().toStdString();
    nuovaVista();
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE CODICECLIENTE = 'ZZZ99'"), QStringLiteral("0"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE IDSESSIONE <> 90"), QStringLiteral("0"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_STOINSCAR WHERE IDSESSIONE <> 90"), QStringLiteral("0"));
}

// Without the synchronisation's program, or with one that is not there,
// neither synchronisation asks to start.
TEST_F(RicezioneWebTest, ASynchronisationNeedsItsProgram)
{
    plat::ScriptedMessages messaggi;
    const std::vector<std::pair<QString, QString>> casi = {
        {QString(), QStringLiteral("Impostare prima percorso exe")},
        {QStringLiteral("/nonesiste/export"),
         QStringLiteral("Il programma del sincro \"/nonesiste/export\" non esiste: controllare il percorso exe nelle "
                        "impostazioni internet")},
        {QStringLiteral("nonesiste_export_prova"),
         QStringLiteral("Il programma del sincro \"nonesiste_export_prova\" non esiste: controllare il percorso exe nelle "
                        "impostazioni internet")}};
    for (const auto& [programma, atteso] : casi) {
        imposta("ZQFEXEEXPORTOTALE", programma);
        TOrdiniPortaleZQFForm g(&portale(), ctx_);
        messaggi.clear();
        g.ButtonSyncTotaleClick();
        g.ButtonAggGiornalieroClick();
        EXPECT_EQ(messaggi.texts(), (QStringList{atteso, atteso})) << programma.toStdString();
        EXPECT_TRUE(g.ButtonSyncTotale->isEnabled());
    }
}

// While the synchronisation's program runs, the window answers its events
// but no command works and it does not close; afterwards all is as before.
TEST_F(RicezioneWebTest, NothingElseStartsWhileTheSynchronisationRuns)
{
    const QString argomenti = programmaProva();
    qputenv("EXPORT_PROVA_ATTESA", "1");
    qputenv("EXPORT_PROVA_ESITO", "<ack>OK</ack>\n");
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    f.show();
    QStringList durante;
    bool chiusa = true;
    QTimer::singleShot(200, &f, [&] {
        for (QPushButton* b : {f.ButtonRicevi, f.ButtonSyncTotale, f.ButtonAggGiornaliero, f.ButtonChiudi})
            if (b->isEnabled()) durante << b->text();
        for (QPushButton* b : {f.ButtonRicevi, f.ButtonSyncTotale, f.ButtonAggGiornaliero, f.ButtonChiudi}) b->click();
        // The unattended reception of the timer, too.
        f.RiceviOrdiniAutomatico();
        f.ButtonAggGiornalieroClick();
        chiusa = f.close();
    });
    messaggi.clear();
    f.ButtonAggGiornalieroClick();
    qunsetenv("EXPORT_PROVA_ATTESA");
    EXPECT_TRUE(durante.isEmpty()) << durante.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(chiusa);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(leggi(argomenti), QByteArray("\n")) << "one run only";
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Avviare il sincro giornaliero magazzino ZQF?")});
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE IDSESSIONE <> 90"), QStringLiteral("0"));
    for (QPushButton* b : {f.ButtonRicevi, f.ButtonSyncTotale, f.ButtonAggGiornaliero, f.ButtonChiudi})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
}

// A reception line of the settings that is not a customer-order line: said
// on opening; nothing is received and no synchronisation starts.
TEST_F(RicezioneWebTest, AReceptionLineThatIsNoOrderLineStopsReceptionAndSynchronisation)
{
    const QString argomenti = programmaProva();
    imposta("ZQFLINEARICEVIWEB", QStringLiteral("XXX"));
    const QString motivo = QStringLiteral("La Linea ricevi web \"XXX\" delle impostazioni internet non è una linea di ordini "
                                          "clienti: correggerla prima di scaricare gli ordini o avviare un sincro");
    plat::ScriptedMessages messaggi;
    messaggi.answer(plat::mrYes);
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    EXPECT_EQ(messaggi.texts().value(0), motivo);
    for (void (TRicezioneOrdiniForm::*passo)() : {&TRicezioneOrdiniForm::ButtonRiceviClick,
                                                  &TRicezioneOrdiniForm::ButtonAggGiornalieroClick,
                                                  &TRicezioneOrdiniForm::ButtonSyncTotaleClick,
                                                  &TRicezioneOrdiniForm::RiceviOrdiniAutomatico}) {
        messaggi.clear();
        (f.*passo)();
        EXPECT_EQ(messaggi.texts(), passo == &TRicezioneOrdiniForm::RiceviOrdiniAutomatico ? QStringList{}
                                                                                          : QStringList{motivo});
    }
    nuovaVista();
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI WHERE IDSESSIONE <> 90"), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(argomenti));
}

// An order received is not listed again, also when its confirmation put
// it on a line other than the reception's.
TEST_F(RicezioneWebTest, AnOrderConfirmedOnAnotherLineIsNotListedAgain)
{
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleZQFForm f(&portale(), ctx_);
        f.ButtonRiceviClick();
    }
    sql("UPDATE ORDC SET LINEA = 'ORD2' WHERE INFO1 = '5101'");
    nuovaVista();
    TOrdiniPortaleZQFForm g(&portale(), ctx_);
    EXPECT_EQ(g.Lista, QStringList{QStringLiteral("5102")});
}

// The portal window behind a reception keeps its list when the reception
// starts afresh on the shared transaction (the checks before a
// synchronisation, a reception): it shows what is there now, on the same
// session.
TEST_F(RicezioneWebTest, ThePortalListBehindAReceptionStaysFilled)
{
    sql("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, NOTEORDINE) VALUES (91, 'CONFERMA AGE', 1, 'prima')");
    sql("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, NOTEORDINE) VALUES (92, 'CONFERMA AGE', 1, 'seconda')");
    nuovaVista();
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleForm& p = portale();
    p.QueryOrdini.locate(QStringLiteral("IDSESSIONE"), 92);
    auto lista = [&] {
        if (!p.QueryOrdini.active()) return QStringLiteral("<chiusa>");
        return QStringLiteral("%1 righe, su %2")
            .arg(p.GridOrdini->model()->rowCount())
            .arg(p.QueryOrdini.fieldByName(QStringLiteral("IDSESSIONE")).asString());
    };
    ASSERT_EQ(lista().toStdString(), "2 righe, su 92");
    TOrdiniPortaleZQFForm f(&portale(), ctx_);
    sql("UPDATE ORDC SET SCARICATO = 0");
    sql("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, NOTEORDINE) VALUES (93, 'CONFERMA AGE', 1, 'altra')");
    messaggi.clear();
    f.ButtonAggGiornalieroClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Presenza di ordini non scaricati o non impegnati")});
    EXPECT_EQ(lista().toStdString(), "3 righe, su 92");
    // A reception with nothing to receive.
    server_->Rispondi(200, "<documenti/>", "text/xml");
    messaggi.clear();
    f.ButtonRiceviClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessun ordine da scaricare")});
    EXPECT_EQ(lista().toStdString(), "3 righe, su 92");
    // A reception of one order: its session, confirmed, is no longer listed as waiting.
    f.ButtonRicevi->setEnabled(true);
    f.ButtonRiceviClick();
    EXPECT_TRUE(f.MemoLog->toPlainText().contains(QStringLiteral("Errore: Ordine id 5102"))) << f.MemoLog->toPlainText().toStdString();
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC WHERE INFO1 = '5101'"), QStringLiteral("1"));
    EXPECT_EQ(lista().toStdString(), "3 righe, su 92");
}

// The FTP variant of the full synchronisation: no checks and no interval,
// "-TOTALEFTP" (with "/f" when forced), no outcome read; the daily one is
// not there.
TEST_F(RicezioneFtpTest, TheFtpFullSynchronisationRunsWithoutChecksOrOutcome)
{
    const QString argomenti = programmaProva();
    qputenv("EXPORT_PROVA_ESITO", "<ack>KO</ack>\n");
    qputenv("EXPORT_PROVA_CODICE", "1002");
    // An uncommitted order of the reception series and an order file waiting.
    sql("INSERT INTO ORDC (ID, LINEA, INFO1, CODICECLIENTE, SCARICATO) VALUES (GEN_ID(IDORDCCOUNTER, 1), 'ORD', 'X', "
        "'1000', 0)");
    ordineFtp(QStringLiteral("a77.csv"), fileA77());
    plat::ScriptedMessages messaggi;
    {
        TOrdiniPortaleFTPForm f(&portale(), ctx_);
        EXPECT_TRUE(f.ButtonAggGiornaliero->isHidden());
        messaggi.clear();
        f.ButtonSyncTotaleClick();
        f.ButtonSyncTotale->setEnabled(true);
        imposta("ForzaSincroConOrdNonScar", QStringLiteral("1"));
        TOrdiniPortaleFTPForm forzata(&portale(), ctx_);
        forzata.ButtonSyncTotaleClick();
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il sincro totale magazzino FTP?"),
                                                 QStringLiteral("Avviare il sincro totale magazzino FTP?")}));
        EXPECT_EQ(leggi(argomenti), QByteArray("-TOTALEFTP\n-TOTALEFTP /f\n"));
        EXPECT_EQ(f.MemoLog->toPlainText().split(QLatin1Char('\n')).mid(1),
                  (QStringList{QStringLiteral("Sincro avviato"), QStringLiteral("Sincro terminato")}))
            << f.MemoLog->toPlainText().toStdString();
        messaggi.clear();
        f.ButtonAggGiornalieroClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Funzione attualmente non implementata in modo FTP")});
    }
    // The web-service form of an FTP installation takes the same way.
    imposta("UsaFTPECommerce", QStringLiteral("1"));
    messaggi.clear();
    {
        TOrdiniPortaleZQFForm f(&portale(), ctx_);
        messaggi.clear();
        f.ButtonSyncTotaleClick();
        f.ButtonAggGiornalieroClick();
        EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Avviare il sincro totale magazzino FTP?"),
                                                 QStringLiteral("Funzione attualmente non implementata in modo FTP")}));
    }
    EXPECT_EQ(leggi(argomenti), QByteArray("-TOTALEFTP\n-TOTALEFTP /f\n-TOTALEFTP /f\n"));
}

} // namespace
