// Sending through the intermediary's client programs, run for real against a
// local service that books names, takes the ZIP and answers as scripted;
// and the viewing service of the previews.
#include "ArchivioFTE.h"
#include "testing/servers/ServerHttp.h"

#include "einvoicing/bluenext/ClientBlueNext.h"
#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/sales/AnteprimeFTE.h"
#include "einvoicing/sales/InvioFTE.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/file.h>
#include <zip.h>

namespace {

using fte_prova::ArchivioFTE;
using testing_support::RichiestaHttp;

// Passing validation takes both Result true and an empty Errors list: the first row of the refusal
// table keeps Result true, adds one error, and the send stops there.
const QByteArray kValido = R"({"success": true, "Data": {"Result": true, "Errors": []}})";

// Puts the name into the answer as it stands, with no JSON escaping, so it must hold no quotes or
// backslashes. prenotato("IT01_b1") gives {"Success": true, "Data": "IT01_b1"}. The key has a
// capital S here and a small one in the other answers; the tests need the client to take both
// spellings.
QByteArray prenotato(const char* nome) { return QByteArray(R"({"Success": true, "Data": ")") + nome + "\"}"; }

// Text that is not a JSON object gives an empty object, so a bad request body shows up as failed
// value checks and not as a crash.
QJsonObject json(const QByteArray& testo) { return QJsonDocument::fromJson(testo).object(); }

// The entries of a ZIP: name, whether stored without compression, content.
struct Voce {
    QString nome;
    bool memorizzata;
    QByteArray contenuto;
    // Lets a whole list of entries be compared in one expectation: order, names, storage method
    // and content together.
    bool operator==(const Voce&) const = default;
};

// Returns the entries in archive order. The bytes go through a file because zip_open works on a
// path. An archive that cannot be opened gives an empty list, which then differs from the entries
// a test expects.
QList<Voce> vociZip(const QByteArray& dati)
{
    // Removed with its content when the function returns, by which time the archive has been
    // closed.
    QTemporaryDir cartella;
    const QString nome = cartella.filePath(QStringLiteral("letto.zip"));
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(dati);
    // Closing flushes the buffered bytes; without it zip_open could find an incomplete archive.
    f.close();
    QList<Voce> voci;
    zip_t* z = zip_open(QFile::encodeName(nome).constData(), ZIP_RDONLY, nullptr);
    if (!z) return {};
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // Sized to the uncompressed length, because zip_fread delivers the content already
        // decompressed.
        QByteArray contenuto(qsizetype(st.size), '\0');
        zip_file_t* v = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(v, contenuto.data(), st.size);
        zip_fclose(v);
        // The name in st belongs to the open archive, so it is turned into a QString before
        // zip_close.
        voci.append({QString::fromUtf8(st.name), st.comp_method == ZIP_CM_STORE, contenuto});
    }
    zip_close(z);
    return voci;
}

// Gives each test an archive with its month folders, a client installed against the local service,
// and helpers to write invoice files and fill in a sender. Tests script the answers first, run the
// send, then look at the requests received and the files left behind.
class InvioBlueNext : public ArchivioFTE {
protected:
    void SetUp() override
    {
        ArchivioFTE::SetUp();
        // Kept without a final slash so that ".tmp" and ".inv" can be appended to make sibling
        // folders: fte/2025/03, fte/2025/03.tmp and fte/2025/03.inv.
        mese = inst.companyFolder() + QStringLiteral("fte/2025/03");
        for (const char* c : {"", ".tmp", ".inv"}) QDir().mkpath(mese + QLatin1String(c));
        installa(servizio.Indirizzo());
    }

    // An empty address installs the client with no service configured, which the refusal table
    // uses. It can be called again within a test to change the installation.
    void installa(const QString& indirizzo) { installaClientBlueNext(indirizzo); }

    // Writes the file into the month folder, replacing one of the same name, and returns its full
    // path. The QFile closes on return, so the content is on disk before a client reads it.
    QString fileXML(const QString& nome, const QByteArray& contenuto = "<fattura/>")
    {
        const QString percorso = mese + QLatin1Char('/') + nome;
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenuto);
        return percorso;
    }

    // Fills in what the tests have in common and leaves NuovoClient and ConservaCopia to each of
    // them. The folders end in a slash because file names are appended to them directly.
    void prepara(TFTE_InvioBlueNext& invio)
    {
        invio.NomeUtente = QStringLiteral("mario");
        invio.Password = QStringLiteral("segreta");
        invio.Mail = QStringLiteral("fatture@azienda.it");
        invio.CartellaClient = inst.programFolder() + QStringLiteral("BlueNext/");
        invio.CartellaLavoro = mese + QStringLiteral(".tmp/");
        invio.CartellaInviati = mese + QStringLiteral(".inv/");
        invio.CodicePaese = QStringLiteral("IT");
        invio.IdFiscale = QStringLiteral("01122334455");
    }

    // Bare file names in name order. A folder that does not exist gives the same empty list as an
    // empty one.
    QStringList zipIn(const QString& cartella) const
    {
        return QDir(cartella).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    }

    // Each test gets a new one, so no requests carry over between tests; within one test they add
    // up over successive sends.
    testing_support::ServerHttp servizio;
    QString mese;
};

TEST_F(InvioBlueNext, DueFileValidatiPrenotatiZippatiInBase64EInviati)
{
    const QString primo = fileXML(QStringLiteral("IT01122334455_00001Zyn.xml"), "<fattura n=\"1\"/>");
    const QString secondo = fileXML(QStringLiteral("IT01122334455_00002Zyn.xml"), "<fattura n=\"2\"/>");
    // Answers are used up in the order they are queued: validate and book for each file, then book
    // the ZIP, then send it. Two files therefore need 2 x 2 + 2 = 6.
    for (const QByteArray& r : {kValido, prenotato("IT01122334455_b0001"), kValido, prenotato("IT01122334455_b0002"),
                                prenotato("IT01122334455_z0001"),
                                QByteArray(R"({"success": true, "Data": {"ArchiveId": "A-77"}})")})
        servizio.Rispondi(200, r);
    TFTE_InvioBlueNext invio;
    prepara(invio);
    invio.ConservaCopia = true;
    invio.AggiungiFile(primo);
    invio.AggiungiFile(secondo);
    QString messaggio;
    ASSERT_TRUE(invio.Invia(messaggio)) << messaggio.toStdString();
    EXPECT_EQ(messaggio, QString());

    const QList<RichiestaHttp> richieste = servizio.Richieste();
    QList<QByteArray> percorsi;
    for (const RichiestaHttp& r : richieste) percorsi << r.percorso;
    // Each file is validated and booked before the next one is touched, and the ZIP's own name is
    // booked only after all the files have theirs.
    EXPECT_EQ(percorsi, QList<QByteArray>({"/ValidateFile", "/BookFileName", "/ValidateFile", "/BookFileName",
                                           "/BookFileName", "/SendFile"}));
    ASSERT_EQ(richieste.size(), 6);
    // Compared byte for byte, so spacing matters as well as values. Validation gets the original
    // path, before any name has been booked.
    EXPECT_EQ(richieste[0].corpo, QJsonDocument(QJsonObject{{"FullFileName", primo}}).toJson(QJsonDocument::Compact));
    EXPECT_EQ(richieste[1].corpo, QByteArray(R"({"CountryCode":"IT","TaxId":"01122334455"})"));
    EXPECT_EQ(richieste[0].intestazioni.value("authorization"), "Basic " + QByteArray("mario:segreta").toBase64());
    // The older client names no environment.
    EXPECT_FALSE(richieste[0].intestazioni.contains("x-ambiente"));

    // The ZIP sent holds the booked copies, stored, under their booked names.
    const QJsonObject invioZip = json(richieste[5].corpo);
    const QString zip = invio.CartellaLavoro + QStringLiteral("IT01122334455_z0001.zip");
    EXPECT_EQ(invioZip.keys().size(), 4);
    // The default of -1 keeps a missing or non-numeric SendMode from passing as 0.
    EXPECT_EQ(invioZip.value("SendMode").toInt(-1), 0);
    EXPECT_EQ(invioZip.value("filename").toString(), zip);
    EXPECT_EQ(invioZip.value("AdditionalInfo").toObject(),
              QJsonObject({{"EMAIL", "fatture@azienda.it"}, {"APP", ""}}));
    const QByteArray dati = QByteArray::fromBase64(invioZip.value("file").toString().toLatin1());
    // Entries follow the order of the AggiungiFile calls. Each carries the booked name plus .xml
    // in place of the original Zyn name, with its content unchanged.
    EXPECT_EQ(vociZip(dati), QList<Voce>({{"IT01122334455_b0001.xml", true, "<fattura n=\"1\"/>"},
                                          {"IT01122334455_b0002.xml", true, "<fattura n=\"2\"/>"}}));

    EXPECT_EQ(invio.FileDaInviare(0).NomePrenotato, QStringLiteral("IT01122334455_b0001"));
    EXPECT_EQ(invio.FileDaInviare(1).NomePrenotato, QStringLiteral("IT01122334455_b0002"));
    EXPECT_EQ(invio.NomeZip(), zip);
    EXPECT_EQ(invio.IdArchivio(), QStringLiteral("A-77"));
    // The kept copy ends under the booked name among the sent files; no ZIP
    // is left in the working folder.
    EXPECT_EQ(zipIn(invio.CartellaInviati), QStringList({"IT01122334455_z0001.zip"}));
    EXPECT_EQ(zipIn(invio.CartellaLavoro), QStringList());
    QFile inviato(invio.CartellaInviati + QStringLiteral("IT01122334455_z0001.zip"));
    ASSERT_TRUE(inviato.open(QIODevice::ReadOnly));
    // The kept copy must be the same archive that was sent, byte for byte.
    EXPECT_EQ(inviato.readAll(), dati);
}

// Each row lets the earlier steps succeed and makes one fail, then checks the entire message, that
// no ZIP name is reported and that nothing reaches the sent folder.
TEST_F(InvioBlueNext, IlPrimoPassoCheFallisceFermaLInvio)
{
    const QString file = fileXML(QStringLiteral("IT01122334455_00003Zyn.xml"));
    const QString tmp = mese + QStringLiteral(".tmp/");
    const QString intestazione = QStringLiteral("File \"") + file + QStringLiteral("\"\r\n");
    const QString client = inst.programFolder() + QStringLiteral("BlueNext/BlueNextClient");
    const struct {
        const char* caso;
        QList<QByteArray> risposte;
        // Chooses the newer client; with false the older one runs.
        bool nuovo;
        bool senzaServizio;
        // Compared in full, including the mix of \r\n and bare \n: the client's separators use the
        // first, the service's own error text ends with the second.
        QString messaggio;
    } casi[] = {
        {"Result vero con un errore", {R"({"success": true, "Data": {"Result": true, "Errors": ["CAP errato"]}})"},
         false, false, intestazione + QStringLiteral("> Validate fallito\r\n> CAP errato\r\n")},
        {"uscita non JSON", {"Servizio non disponibile"}, false, false,
         intestazione + QStringLiteral("> Output Validate non riconosciuto \"") + tmp +
             QStringLiteral("ValidateOutIT01122334455_00003Zyn.json\"")},
        {"prenotazione rifiutata", {kValido, R"({"success": false, "Error": {"error": "Quota esaurita"}})"}, false,
         false, intestazione + QStringLiteral("> BookFileName fallito\r\nQuota esaurita\n")},
        {"nome prenotato che esce dalla cartella", {kValido, prenotato("../IT01_x")}, false, false,
         intestazione + QStringLiteral("> BookFileName fallito\r\nNome file prenotato non valido: \"../IT01_x\"")},
        {"invio rifiutato",
         {kValido, prenotato("IT01_b1"), prenotato("IT01_z1"), R"({"success": false})"}, false, false,
         QStringLiteral("File \"") + tmp + QStringLiteral("IT01_z1.zip\"\r\n> SendFile fallito (success: false)\r\n"
                                                          "Risposta non riconosciuta")},
        // The older client's failures show only as an answer it did not write.
        {"client precedente senza servizio", {}, false, true,
         intestazione + QStringLiteral("> Output Validate non riconosciuto \"") + tmp +
             QStringLiteral("ValidateOutIT01122334455_00003Zyn.json\"")},
        // The newer one's standard error is the failure.
        {"client nuovo senza servizio", {}, true, true,
         intestazione + QStringLiteral("> Errore durante l'esecuzione (Validate) \"") + client +
             QStringLiteral("\":\r\nBlueNextClient: nessun servizio BlueNext configurato in ") + inst.programFolder() +
             QStringLiteral("BlueNext/BlueNext.ini")},
    };
    // All rows share one service and one working folder. Each row queues exactly as many answers
    // as the requests it should cause, from none to four; a spare one could be taken by the next
    // row.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Installed again for each row, so that a row without a service does not depend on the row
        // before it, nor affect the one after.
        installa(c.senzaServizio ? QString() : servizio.Indirizzo());
        for (const QByteArray& r : c.risposte) servizio.Rispondi(200, r);
        // A new sender for each row, so no added files or booked names are carried along.
        TFTE_InvioBlueNext invio;
        prepara(invio);
        invio.NuovoClient = c.nuovo;
        invio.AggiungiFile(file);
        QString messaggio;
        EXPECT_FALSE(invio.Invia(messaggio));
        EXPECT_EQ(messaggio, c.messaggio);
        // Stays empty even in the row where the ZIP name IT01_z1 was booked and only the send was
        // refused.
        EXPECT_EQ(invio.NomeZip(), QString());
        EXPECT_EQ(zipIn(invio.CartellaInviati), QStringList());
    }
}

// A request file held by another program stops the newer client before it
// runs: the service hears nothing.
TEST_F(InvioBlueNext, UnFileApertoFermaIlClientNuovoPrimaDellEsecuzione)
{
    const QString file = fileXML(QStringLiteral("IT01122334455_00004Zyn.xml"));
    // Must match the name the sender builds itself: ValidateIn, the invoice's name without .xml,
    // then .json, in the working folder. Otherwise the lock would fall on a file nobody opens.
    const QString richiesta = mese + QStringLiteral(".tmp/ValidateInIT01122334455_00004Zyn.json");
    QFile tenuto(richiesta);
    ASSERT_TRUE(tenuto.open(QIODevice::WriteOnly));
    // The lock lasts as long as tenuto stays open, here to the end of the test. It belongs to this
    // opening of the file, so it conflicts with another opening even from the same process.
    // LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(::flock(tenuto.handle(), LOCK_EX | LOCK_NB), 0);
    TFTE_InvioBlueNext invio;
    prepara(invio);
    invio.NuovoClient = true;
    invio.AggiungiFile(file);
    QString messaggio;
    EXPECT_FALSE(invio.Invia(messaggio));
    EXPECT_TRUE(messaggio.endsWith(QStringLiteral(":\r\nFile ") + richiesta + QStringLiteral(" aperto")))
        << messaggio.toStdString();
    EXPECT_TRUE(servizio.Richieste().isEmpty());
}

// Needs no fixture: it only builds the path and the argument list and runs no program.
TEST(ClientBlueNext, ArgomentiDelClientNuovoInOrdine)
{
    TFTE_BlueNextClientExe c;
    c.Cartella = QStringLiteral("/prog/BlueNext/");
    c.Parametri.ImpostaAmbiente(1);
    c.Parametri.ImpostaServizio(warf::bluenext::Servizio::SendFile);
    c.Parametri.Input = QStringLiteral("/f/In.json");
    c.Parametri.Output = QStringLiteral("/f/Out.json");
    c.Parametri.UserName = QStringLiteral("mario");
    // The space and the quote must arrive unescaped, since each argument is its own list element
    // and needs no quoting.
    c.Parametri.Password = QStringLiteral("p w\"d");
    EXPECT_EQ(c.PercorsoEseguibile(), QStringLiteral("/prog/BlueNext/BlueNextClient"));
    EXPECT_EQ(c.Argomenti(), QStringList({"Ambiente=TEST", "Servizio=SendFile", "Input=/f/In.json", "Output=/f/Out.json",
                                          "UserName=mario", "Password=p w\"d"}));
    // After a reset the environment's argument keeps its first place with an empty value; it is
    // not dropped.
    c.Parametri.Azzera();
    EXPECT_EQ(c.Argomenti().first(), QStringLiteral("Ambiente="));
}

// The data module's send: the settings choose the client, the results come
// back also when the send fails.
TEST_F(InvioBlueNext, InvioDellaFatturaSecondoLaPiattaforma)
{
    impostazione(QStringLiteral("FTE_NomeUtente"), QStringLiteral("mario"), utente);
    impostazione(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), utente);
    impostazione(QStringLiteral("FTE_Mail"), QStringLiteral("fatture@azienda.it"), utente);
    // With this platform every request below carries the x-ambiente header, which the older client
    // does not send.
    impostazione(QStringLiteral("FTE_Piattaforma"), QStringLiteral("5"));
    const QString nome = QStringLiteral("IT01122334455_00005Zyn.xml");
    fileXML(nome);
    for (const QByteArray& r : {kValido, prenotato("IT01122334455_b0005"), prenotato("IT01122334455_z0005"),
                                QByteArray(R"({"success": true, "Data": {"ArchiveId": "A-5"}})")})
        servizio.Rispondi(200, r);
    QString prenotatoFile, zip, archivio;
    // The month folder is passed here without a final slash and further down with one; both forms
    // must work.
    EXPECT_TRUE(warf::InviaFTEBlueNext(dm(), mese, nome, QStringLiteral("42"), prenotatoFile, zip, archivio));
    EXPECT_EQ(prenotatoFile, QStringLiteral("IT01122334455_b0005"));
    // A bare file name with its extension, unlike NomeZip(), which gives the full path.
    EXPECT_EQ(zip, QStringLiteral("IT01122334455_z0005.zip"));
    EXPECT_EQ(archivio, QStringLiteral("A-5"));
    const QList<RichiestaHttp> richieste = servizio.Richieste();
    ASSERT_EQ(richieste.size(), 4);
    for (const RichiestaHttp& r : richieste) EXPECT_EQ(r.intestazioni.value("x-ambiente"), "PRODUZIONE");
    EXPECT_EQ(json(richieste[1].corpo).value("TaxId").toString(), QStringLiteral("01122334455"));
    EXPECT_EQ(zipIn(mese + QStringLiteral(".inv")), QStringList({"IT01122334455_z0005.zip"}));

    // Refused at the send: what was booked comes back with the message.
    for (const QByteArray& r : {kValido, prenotato("IT01122334455_b0006"), prenotato("IT01122334455_z0006"),
                                QByteArray(R"({"success": false, "Error": {"error_description": "Firma assente"}})")})
        servizio.Rispondi(200, r);
    try {
        // The three result variables still hold the values of the successful send, so the checks
        // after the catch also prove that this call overwrites them.
        warf::InviaFTEBlueNext(dm(), mese + QLatin1Char('/'), nome, QString(), prenotatoFile, zip, archivio);
        ADD_FAILURE() << "inviata";
    } catch (const ErroreFTE& e) {
        // Only the ending is compared. The service's text may come under error_description, as
        // here, or under error, as in the refusal table; both end with a newline.
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("> SendFile fallito (success: false)\r\nFirma assente\n")))
            << e.text().toStdString();
    }
    // The invoice's booked name is set although the call threw, while the ZIP and archive results
    // are emptied because nothing was accepted.
    EXPECT_EQ(prenotatoFile, QStringLiteral("IT01122334455_b0006"));
    EXPECT_EQ(zip, QString());
    EXPECT_EQ(archivio, QString());
}

// The previews hand the file to the viewing service and raise what it
// refuses with.
TEST_F(InvioBlueNext, AnteprimaDelFileEmesso)
{
    const QString base = inst.companyFolder() + QStringLiteral("fte");
    impostazione(QStringLiteral("FTE_Percorso"), base);
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    // Pads the invoice id to five digits with zeros: id 7 gives IT01122334455_00007Zyn.xml. The
    // preview receives only the id and has to arrive at this same file.
    const QString file = fileXML(QStringLiteral("IT01122334455_%1Zyn.xml").arg(id, 5, 10, QLatin1Char('0')));
    const QString temporanea = inst.companyFolder() + QStringLiteral("temp");
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory tabelle temporanee"), temporanea);
    nuovoModulo();

    servizio.Rispondi(200, R"({"success": true})");
    warf::MostraAnteprimaDocumentoEmesso(dm(), QString::number(id));
    ASSERT_EQ(servizio.Richieste().size(), 1);
    EXPECT_EQ(servizio.Richieste()[0].percorso, QByteArray("/ViewFile"));
    // Compared as objects, so key order and spacing do not count; a further field would still
    // fail.
    EXPECT_EQ(json(servizio.Richieste()[0].corpo), QJsonObject({{"FullFileName", file}, {"Style", 0}}));
    // The request went through private files of the preview, gone after it.
    QDirIterator resti(temporanea, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Hidden files and subfolders are searched too, but an empty folder left behind does not
    // count. The name of a leftover is read only when the check fails.
    EXPECT_FALSE(resti.hasNext()) << resti.next().toStdString();

    servizio.Rispondi(200, R"({"success": false, "Error": {"error": "Documento illeggibile"}})");
    try {
        warf::MostraAnteprimaDocumentoEmesso(dm(), QString::number(id));
        ADD_FAILURE() << "mostrato";
    } catch (const ErroreFTE& e) {
        // The service's text alone, without the File heading and step name that a failed send puts
        // before it.
        EXPECT_EQ(e.text(), QStringLiteral("Documento illeggibile\n"));
    }
}

} // namespace
