/*
 * Sets up a partner on this machine whose orders can be fetched in two ways, by FTP and by web
 * service. CaricaOrdiniPartnerDemo creates the partner's folder with its access and sample orders,
 * then the article those orders name, then the settings of three users. One password, made at run
 * time, goes both to the partner's access and, protected, to the users' settings, so the two sides
 * agree. The article PART001 marks the work as done and is committed last, together with the
 * settings.
 */
#include "demo/OrdiniPartnerDemo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "channels/web/ClienteTrasferimento.h"
#include "demo/OrdiniWebDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "testing/partnerprova/ServizioPartnerProva.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The %1 is replaced by the order's date when the file is written. The text is read as Latin-1
// before that, so it must stay plain ASCII. The article column holds 880100, which is the second
// code of PART001, not its main one.
const char kOrdineFtp[] =
    "\"ID\",\"Etichetta\",\"Data\",\"Email\",\"Nome\",\"Note\",\"Pagamento\",\"Articolo\",\"Descrizione\",\"Indirizzo\","
    "\"Citta\",\"CAP\",\"Telefono\",\"Nazione\",\"Quantita\"\r\n"
    "\"#P-501\",\"Negozio online 501\",\"%1\",\"giulia.bianchi@esempio.it\",\"Giulia Bianchi\",\"\",\"Bonifico\","
    "\"880100\",\"Borsa partner\",\"Via Verdi 3\",\"Bergamo\",\"24121\",\"035 123456\",\"Italia\",\"2.0\"\r\n";

// Written byte for byte, with no placeholder to fill. Both orders name the same second code as the
// FTP order, so the one demo article serves all of them.
const char kOrdiniWeb[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<documenti>
  <documento>
    <ord_ID>9001</ord_ID>
    <ord_codiceweb>W-9001</ord_codiceweb>
    <IndirizzoSpedizione><nome>Marco</nome><cognome>Neri</cognome><via>Via Dante 8</via></IndirizzoSpedizione>
    <articoli><articolo><art_qta>1</art_qta><CodArticolo>880100</CodArticolo></articolo></articoli>
  </documento>
  <documento>
    <ord_ID>9002</ord_ID>
    <ord_codiceweb>W-9002</ord_codiceweb>
    <IndirizzoSpedizione><nome>Sara</nome><cognome>Galli</cognome><via>Corso Como 5</via></IndirizzoSpedizione>
    <articoli><articolo><art_qta>2</art_qta><CodArticolo>880100</CodArticolo></articolo></articoli>
  </documento>
</documenti>
)";

// A file already there is left untouched and counts as success. Otherwise the result is true only
// if the file opens and write accepts every byte.
bool scrivi(const QString& percorso, const QByteArray& testo)
{
    if (QFile::exists(percorso)) return true;
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size();
}

} // namespace

void CaricaOrdiniPartnerDemo(plat::Database& ditta, const QString& cartellaInstallazione)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Leaves before any folder or file is touched, so a later call neither renews the password nor
    // repeats the settings.
    if (w.riga(s("SELECT 1 FROM ANAMAG WHERE CODICE = 'PART001'"), {})) return;
    const QDate oggi = QDate::currentDate();

    // The partner's folder: its access, its FTP folders and its answers.
    const QDir partner(QDir(cartellaInstallazione).filePath(s("partner")));
    // mkpath also creates the missing parents and succeeds on a folder already there, so a run
    // interrupted earlier can be repeated.
    for (const char* c : {"ftp/ordini", "ftp/elaborati", "ftp/scartati", "ricevuti", "log"})
        if (!partner.mkpath(QString::fromLatin1(c))) throw plat::DbError(s("Impossibile creare ") + partner.filePath(QString::fromLatin1(c)));
    // 64 random bits in base 36 give at most 13 digits and lower-case letters. The plain value is
    // kept because both the access and the settings below need it.
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 36);
    // The first failure stops the chain and raises the error. The database is left unchanged, but
    // files already written stay on disk, and scrivi accepts them on the next run.
    if (!partner_prova::ScriviAccesso(partner.path(), s("partner"), password) ||
        !scrivi(partner.filePath(s("ftp/ordini/ordine-P-501.csv")),
                QString::fromLatin1(kOrdineFtp).arg(oggi.toString(s("dd/MM/yyyy"))).toUtf8()) ||
        !scrivi(partner.filePath(s("ordini-zqf.xml")), QByteArray(kOrdiniWeb)))
        throw plat::DbError(s("Impossibile scrivere la cartella del partner ") + partner.path());

    // CODICE2 must stay equal to the code in the sample orders above, since that is what links
    // them to this article.
    InserisciArticoloDemo(w, s("PART001"), QVariant(),
                          {{s("DESCRIZIONE1"), s("Borsa partner")},
                           {s("CODICE2"), s("880100")},
                           {s("UDM"), s("PZ")},
                           {s("PREZZOVENDITA"), 59.0},
                           {s("CODIVA"), 22}});
    UnitaLibereDemo(w, s("PAR"), 1, 6, s("PART001"), QVariant(), oggi);

    // The ports come from the partner's own constants, so the addresses follow if those change.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(partner_prova::kPortaFtp);
    const QString servizio = QStringLiteral("http://127.0.0.1:%1/ordini").arg(partner_prova::kPortaOrdini);
    // filePath gives no closing slash, so one is added: "log" becomes ".../partner/log/".
    auto cartella = [&](const char* c) { return partner.filePath(QString::fromLatin1(c)) + QLatin1Char('/'); };
    // Users 1 and 2 receive orders by FTP and user 3 by the web service, while the first settings
    // are common to all three.
    for (const int utente : {1, 2, 3}) {
        auto imposta = [&](const char* nome, const QString& valore) { w.impostazione(QString::fromLatin1(nome), valore, utente); };
        imposta("ZQFCODAGENTE", s("7"));
        imposta("ZQFLINEARICEVIWEB", s("ORDC1"));
        imposta("ZQFPERCORSOFILEEXPORT", cartella("log"));
        // The partner's services are on this machine, without TLS.
        imposta(warf::ImpostazioneInChiaro, s("1"));
        if (utente == 3) {
            imposta("ZQFABILITA", s("1"));
            imposta("ZQFCODCLIENTE", s("C0001"));
            imposta("ZQFWEBSERVICEURL", servizio);
            imposta("ZQFWEBSERVICEUTENTE", s("partner"));
            // The name given to ProteggiValore is the one the value is stored under; keep the two
            // equal when renaming a setting.
            imposta("ZQFWEBSERVICEPWD", warf::ProteggiValore(s("ZQFWEBSERVICEPWD"), password));
        } else {
            imposta("UsaFTPECommerce", s("1"));
            imposta("HOSTFTP", host);
            imposta("USERFTP", s("partner"));
            imposta("PWDFTP", warf::ProteggiValore(s("PWDFTP"), password));
            imposta("FTPSCARICAORDPERCFTP", s("ordini"));
            imposta("FTPSCARICATIORDPERCFTP", s("/elaborati/"));
            imposta("FTPSCARTATIORDPERCFTP", s("/scartati/"));
            // The only local folder of this group; the paths before it belong to the FTP side.
            imposta("FTPSCARICAORDPERCLOCALE", cartella("ricevuti"));
        }
    }
    tr.commit();
}

} // namespace warfdemo
