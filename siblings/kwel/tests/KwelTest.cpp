// The report library Kwel.so loaded as the module loads it: requests over a
// select or a print session, request files, PDF, page breaks and mail.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cstdint>

#include "framework/print/StZynStampa.h"
#include "platform/report/ReportLayout.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/TestoPdf.h"
#include "testing/fw/TestInstallation.h"

namespace {

using UniFormD = void (*)(std::int32_t, std::int32_t, const char*);
using XMLFormD = void (*)(const char*);

QString pdfText(const QString& pdf, bool layout = true) { return testing_support::TestoPdf(pdf, layout); }

struct Ambiente {
    testing_support::TestInstallation inst;
    int utente = 0;
    plat::SiblingLibrary kwel;
    Ambiente()
    {
        utente = inst.addUser(QStringLiteral("MARIO"));
        QFile::remove(inst.programFolder() + QStringLiteral("Kwel.so"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(KWEL_SO), inst.programFolder() + QStringLiteral("Kwel.so")));
        EXPECT_TRUE(kwel.load(QStringLiteral("Kwel.dll"))) << kwel.errorText().toStdString();
    }
    void richiesta(const QString& testo)
    {
        auto fn = kwel.function<UniFormD>("ShowKwel11UniFormD");
        ASSERT_NE(fn, nullptr);
        const QByteArray b = testo.toUtf8();
        fn(utente, 0, b.constData());
    }
    QString file(const QString& nome) const { return inst.companyFolder() + nome; }
};

QString tag(const QString& t, const QString& v) { return QStringLiteral("<%1>%2</%1>").arg(t, v); }

// A minimal SMTP server on 127.0.0.1 that keeps what it receives.
class ServerSmtp : public QObject {
public:
    QTcpServer server;
    QStringList comandi;
    QList<QByteArray> messaggi;

    ServerSmtp()
    {
        server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            auto dati = std::make_shared<bool>(false);
            auto buffer = std::make_shared<QByteArray>();
            s->write("220 prova ESMTP\r\n");
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, dati, buffer] {
                buffer->append(s->readAll());
                for (;;) {
                    if (*dati) {
                        const int fine = buffer->indexOf("\r\n.\r\n");
                        if (fine < 0) return;
                        messaggi << buffer->left(fine + 2);
                        buffer->remove(0, fine + 5);
                        *dati = false;
                        s->write("250 OK\r\n");
                        continue;
                    }
                    const int fine = buffer->indexOf("\r\n");
                    if (fine < 0) return;
                    const QString riga = QString::fromUtf8(buffer->left(fine));
                    buffer->remove(0, fine + 2);
                    comandi << riga;
                    const QString c = riga.section(QLatin1Char(' '), 0, 0).toUpper();
                    if (c == QLatin1String("EHLO")) s->write("250-prova\r\n250 AUTH PLAIN LOGIN\r\n");
                    else if (c == QLatin1String("AUTH")) s->write("235 OK\r\n");
                    else if (c == QLatin1String("DATA")) { s->write("354 avanti\r\n"); *dati = true; }
                    else if (c == QLatin1String("QUIT")) { s->write("221 ciao\r\n"); s->disconnectFromHost(); }
                    else s->write("250 OK\r\n");
                }
            });
        });
    }
    int porta() const { return server.serverPort(); }
};

} // namespace

TEST(Kwel, SelectToPdfHoldsTheTitleAndEveryRowTakenLiterally)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE ARTPROVA (CODICE VARCHAR(10), DESCRIZIONE VARCHAR(40), PREZZO DECIMAL(10,2))"));
    const QStringList righe = {QStringLiteral("('A1', 'Vite M4', 1.5)"), QStringLiteral("('A2', 'Dado & rondella', 0.25)"),
                               QStringLiteral("('A3', 'Bullone <8>', 12)")};
    for (const QString& r : righe) a.inst.companyExec(QStringLiteral("INSERT INTO ARTPROVA VALUES ") + r);
    const QString pdf = a.file(QStringLiteral("articoli.pdf"));
    // No layout file: a plain list of every column under the title; "<"
    // and "&" inside values are plain text.
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ARTPROVA WHERE CODICE <> 'X' ORDER BY CODICE")) +
                tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("manca.lst"))) +
                tag(QStringLiteral("TitoloStampa"), QStringLiteral("Listino R&D <2024>")) + tag(QStringLiteral("EditaReport"), QString()) +
                tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) + QStringLiteral("</ZynForm>"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = pdfText(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Listino R&D <2024>"))) << t.toStdString();
    for (const char* s : {"CODICE", "DESCRIZIONE", "PREZZO", "Vite M4", "Dado & rondella", "Bullone <8>", "1,5", "0,25", "12"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
}

TEST(Kwel, AChangeOfTheBreakColumnStartsANewPage)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE MOVPROVA (MAGAZZINO INTEGER, ARTICOLO VARCHAR(10))"));
    for (const char* r : {"(1,'P1')", "(1,'P2')", "(2,'P3')", "(3,'P4')", "(3,'P5')"})
        a.inst.companyExec(QStringLiteral("INSERT INTO MOVPROVA VALUES ") + QString::fromLatin1(r));
    plat::report::ReportLayout l;
    l.title = QStringLiteral("{TitoloStampa} {Reparto}");
    l.headings = {QStringLiteral("Magazzino {MAGAZZINO}")};
    l.columns = {{QStringLiteral("ARTICOLO"), QStringLiteral("Articolo"), 40, 0}};
    ASSERT_TRUE(l.save(a.file(QStringLiteral("mov.lst"))));
    const QString pdf = a.file(QStringLiteral("mov.pdf"));
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM MOVPROVA ORDER BY MAGAZZINO, ARTICOLO")) +
                tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("mov.lst"))) + tag(QStringLiteral("TitoloStampa"), QStringLiteral("Movimenti")) +
                tag(QStringLiteral("CampoVariazioniSaltoPagina"), QStringLiteral("MAGAZZINO")) +
                tag(QStringLiteral("Variabili"), tag(QStringLiteral("Variabile"), tag(QStringLiteral("Nome"), QStringLiteral("Reparto")) +
                                                                                      tag(QStringLiteral("Testo"), QStringLiteral("Nord")))) +
                tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) + QStringLiteral("</ZynForm>"));
    const QStringList pagine = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 3);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("P2")) && pagine[0].contains(QStringLiteral("Magazzino 1")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("P3")) && !pagine[1].contains(QStringLiteral("P4")));
    EXPECT_TRUE(pagine[2].contains(QStringLiteral("Magazzino 3")) && pagine[2].contains(QStringLiteral("P5")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Movimenti Nord")));
}

TEST(Kwel, PrintSessionMailedWithThePdfOverSmtp)
{
    Ambiente a;
    a.inst.companyExec(QStringLiteral("CREATE TABLE ST_PROVA_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, CLIENTE VARCHAR(40))"));
    a.inst.companyExec(QStringLiteral("CREATE TABLE ST_PROVA_R (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, "
                                      "ARTICOLO VARCHAR(30), QUANTITA DECIMAL(10,2))"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (7, 2, 'Verdi spa')"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (7, 1, 'Rossi srl')"));
    a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_T VALUES (8, 1, 'Altra sessione')"));
    for (const char* r : {"(7,1,2,'ART-B',2)", "(7,1,1,'ART-A',1)", "(7,1,3,'ART-C',3)", "(7,2,1,'ART-D',4)", "(7,2,2,'ART-E',5.5)", "(8,1,1,'ART-Z',9)"})
        a.inst.companyExec(QStringLiteral("INSERT INTO ST_PROVA_R VALUES ") + QString::fromLatin1(r));
    plat::report::ReportLayout l;
    l.title = QStringLiteral("{TitoloStampa}");
    l.headings = {QStringLiteral("Cliente: {CLIENTE}")};
    l.columns = {{QStringLiteral("ARTICOLO"), QStringLiteral("Articolo"), 40, 0}, {QStringLiteral("QUANTITA"), QStringLiteral("Q.tà"), 20, 2, 2}};
    ASSERT_TRUE(l.save(a.file(QStringLiteral("DDT.LST"))));

    ServerSmtp smtp;
    const QString pdf = a.file(QStringLiteral("DDT_12.pdf"));
    plat::ScriptedMessages messaggi;
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("TabellaTestate"), QStringLiteral("ST_PROVA_T")) +
                tag(QStringLiteral("TabellaRighe"), QStringLiteral("ST_PROVA_R")) + tag(QStringLiteral("CodiceSessione"), QStringLiteral("7")) +
                tag(QStringLiteral("SQLStampa"), QString()) + tag(QStringLiteral("NomeReport"), a.file(QStringLiteral("ddt.lst"))) +
                tag(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa DDT")) + tag(QStringLiteral("MailConPDFDiretta"), QStringLiteral("1")) +
                tag(QStringLiteral("TabXInizializzato"), QStringLiteral("1")) + tag(QStringLiteral("FileExport"), pdf) +
                tag(QStringLiteral("IndirizzoMail"), QStringLiteral("cliente@example.com;ufficio@example.com")) +
                tag(QStringLiteral("OggettoMail"), QStringLiteral("DDT n. 12 del 05/03/2024")) +
                tag(QStringLiteral("CorpoMail"), QStringLiteral("In allegato il documento. Saluti")) +
                tag(QStringLiteral("UsaApplicativoMailDiDefault"), QStringLiteral("0")) +
                tag(QStringLiteral("Mail_MittenteNome"), QStringLiteral("Magazzino")) +
                tag(QStringLiteral("Mail_MittenteIndirizzo"), QStringLiteral("magazzino@example.com")) +
                tag(QStringLiteral("Mail_UserName"), QStringLiteral("utente")) + tag(QStringLiteral("Mail_Password"), QStringLiteral("Segreta!9")) +
                tag(QStringLiteral("Mail_Smtp"), QStringLiteral("127.0.0.1")) +
                tag(QStringLiteral("Mail_SmtpPorta"), QString::number(smtp.porta())) + QStringLiteral("</ZynForm>"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(smtp.messaggi.size(), 1) << smtp.comandi.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(smtp.comandi.contains(QStringLiteral("MAIL FROM:<magazzino@example.com>")));
    EXPECT_TRUE(smtp.comandi.contains(QStringLiteral("RCPT TO:<ufficio@example.com>")));
    const QByteArray m = smtp.messaggi.first();
    EXPECT_TRUE(m.contains("Subject: DDT n. 12 del 05/03/2024\r\n"));
    EXPECT_TRUE(m.contains("application/pdf"));
    EXPECT_TRUE(m.contains("filename=\"DDT_12.pdf\""));
    // Body and attachment are the base64 parts, in order.
    QList<QByteArray> parti;
    const QRegularExpression re(QStringLiteral("Content-Transfer-Encoding: base64\r\n(?:[^\r\n]+\r\n)*\r\n((?:[A-Za-z0-9+/=]+\r\n)+)"));
    auto it = re.globalMatch(QString::fromLatin1(m));
    while (it.hasNext()) parti << QByteArray::fromBase64(it.next().captured(1).toLatin1());
    ASSERT_EQ(parti.size(), 2);
    EXPECT_EQ(QString::fromUtf8(parti[0]), QStringLiteral("In allegato il documento. Saluti"));
    const QString allegato = a.file(QStringLiteral("ricevuto.pdf"));
    QFile f(allegato);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(parti[1]);
    f.close();
    const QStringList pagine = pdfText(allegato).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pagine.size(), 2);
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("Cliente: Rossi srl")));
    EXPECT_LT(pagine[0].indexOf(QStringLiteral("ART-A")), pagine[0].indexOf(QStringLiteral("ART-B")));
    EXPECT_TRUE(pagine[1].contains(QStringLiteral("Cliente: Verdi spa")) && pagine[1].contains(QStringLiteral("5,50")));
    EXPECT_FALSE(pagine.join(QString()).contains(QStringLiteral("ART-Z")));
    // The password went to the server only, never into a file.
    for (const QString& n : QDir(a.inst.companyFolder()).entryList(QDir::Files)) {
        QFile g(a.inst.companyFolder() + n);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_FALSE(g.readAll().contains("Segreta!9")) << n.toStdString();
    }
}

TEST(Kwel, BadSessionCodeIsRefusedWithAMessage)
{
    Ambiente a;
    plat::ScriptedMessages messaggi;
    a.richiesta(QStringLiteral("<ZynForm>") + tag(QStringLiteral("TabellaTestate"), QStringLiteral("ST_PROVA_T")) +
                tag(QStringLiteral("CodiceSessione"), QStringLiteral("7 OR 1=1")) + tag(QStringLiteral("GeneraSoloPDF"), QStringLiteral("1")) +
                tag(QStringLiteral("FileExport"), a.file(QStringLiteral("no.pdf"))) + QStringLiteral("</ZynForm>"));
    EXPECT_EQ(messaggi.find(QStringLiteral("Codice sessione di stampa non valido")), 0);
    EXPECT_FALSE(QFile::exists(a.file(QStringLiteral("no.pdf"))));
}

TEST(Kwel, RequestFileOfThePrintEngineIsPrinted)
{
    Ambiente a;
    warf::TStZynStampa s;
    s.Parametri.Report = a.file(QStringLiteral("non_ce.lst"));
    s.Parametri.Modalita = 1;
    s.Parametri.TitoloStampa = QStringLiteral("Scadenze è già");
    s.Parametri.File.Tipo = 1;
    s.Parametri.File.Nome = a.file(QStringLiteral("scadenze.pdf"));
    s.Azione = 7;
    s.DatiTestata.Aggiungi(QStringLiteral("BANCA"), 1, 30);
    s.DatiRighe.Aggiungi(QStringLiteral("CLIENTE"), 1, 30);
    s.DatiRighe.Aggiungi(QStringLiteral("IMPORTO"), 6, 0);
    s.DatiRighe.Aggiungi(QStringLiteral("SCADENZA"), 9, 0);
    s.Costanti.AggiungiTesto(QStringLiteral("Ditta"), 20, QStringLiteral("Rossi"));
    s.NuovaTestata().Dato(QStringLiteral("BANCA"))->ImpostaTesto(QStringLiteral("Banca <Uno> & C."));
    s.NuovaRiga()->Dato(QStringLiteral("CLIENTE"))->ImpostaTesto(QStringLiteral("Bianchi"));
    s.RigaCorrente()->Dato(QStringLiteral("IMPORTO"))->ImpostaNumero(1234.5);
    s.RigaCorrente()->Dato(QStringLiteral("SCADENZA"))->ImpostaData(QDate(2024, 3, 5));
    s.NuovaRiga()->Dato(QStringLiteral("CLIENTE"))->ImpostaTesto(QStringLiteral("Neri"));
    const QString req = a.file(QStringLiteral("richiesta.xml"));
    ASSERT_TRUE(s.SalvaRichiesta(req));
    auto fn = a.kwel.function<XMLFormD>("ShowKwel11XMLFormD");
    ASSERT_NE(fn, nullptr);
    fn(req.toUtf8().constData());
    ASSERT_TRUE(QFile::exists(a.file(QStringLiteral("scadenze.pdf"))));
    const QString t = pdfText(a.file(QStringLiteral("scadenze.pdf")));
    for (const char* x : {"Scadenze è già", "Bianchi", "1234,5", "05/03/2024", "Neri"}) EXPECT_TRUE(t.contains(QString::fromUtf8(x))) << x;
}
