// The scripted outputs of the labels (raw jobs on a private print server),
// the kinds and the courier, the document QR label and the direct mode.
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/print/tests/CupsPrivato.h"
#include "testing/servers/ServerHttp.h"
#include "printing/couriers/GlsIta.h"
#include "printing/couriers/GlsItaPrint.h"
#include "printing/labels/tests/EtichetteProva.h"
#include "framework/context/ImpostazioniProtette.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestProcess.h"
#include "testing/glsprova/ServizioGlsProva.h"

using namespace warf;

namespace {

// Before any attachment of this executable: the courier program opens the
// archive the test holds.
const bool motoreCondiviso = testing_support::useSharedEmbeddedEngine();

// Fixture for the label tests. A test builds a note and its template in the test database, opens
// the dialog through the inherited dialogo(), prints, then checks three channels: the bytes and
// jobs on the private queues, the messages in messaggi, and the print requests in richieste. The
// courier is either the recorder set by corriere() or the real program set by corriereReale();
// both register an opener for the courier's window, so a test picks one of them.
class UsciteEtichette : public testing_support::SuiteServerStampaSu<testing_support::EtichetteProva> {
protected:
    // Two queues, so a test can tell where a job went: note and courier labels are expected on
    // ETICHETTE, the document QR label on ARTICOLI. GoogleTest runs this once for the suite, so
    // the tests share the server; those that count jobs again after an earlier print purge the
    // queue first.
    static void SetUpTestSuite() { AvviaServer({"ETICHETTE", "ARTICOLI"}); }

    // Returns the id of a new note with a single row. The expected texts below depend on what the
    // note starts with: number 1, customer 1000 and, in the QR test, the date 01/07/2024.
    qint64 notaConRiga()
    {
        const qint64 id = nota(false);
        riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
        return id;
    }
    // Printing is asynchronous, so the caller passes the byte count it expects and the wait runs
    // until the output is there or the limit of 8000 is reached. Pass the full expected size, as a
    // smaller one may return before the last label has arrived.
    QByteArray stampato(const char* coda, qint64 byte) { return cups_->waitOutput(QString::fromLatin1(coda), byte, 8000); }
    // The job count complements the bytes: four labels in one job and four jobs of one label give
    // the same output but a different count here.
    int lavori(const char* coda) { return int(plat::print::jobs(QString::fromLatin1(coda)).size()); }
    // The courier stood in for by a recorder: its settings and labels, the
    // calls it was asked.
    void corriere(bool verificato = true, const QString& modo = QStringLiteral("RAW"))
    {
        // The lambda takes verificato and modo by value but reaches the fixture's fields through
        // this. To change the check's outcome call corriere() again; a change to rifiutoCorriere
        // or erroreCorriere takes effect at the next call without registering anew.
        RegistraApertura(Finestre::GlsItaPrint, [this, verificato, modo](TRichiestaApertura& r) {
            // Logged before any branch, so refused and failed calls are recorded too. The form is
            // mode:code:kind, for example "Etichette:7:DDT" for note 7; a settings call carries
            // neither code nor kind and reads "Parametri::".
            chiamateCorriere << r.Modo + QLatin1Char(':') + r.Codice + QLatin1Char(':') + r.Valori[QStringLiteral("Kind")].toString();
            if (r.Modo == QLatin1String("Parametri")) {
                r.Esito = verificato;
                if (!verificato) r.Valori[QStringLiteral("Messaggio")] = QStringLiteral("GLSITA_SEDE non impostato");
                r.Valori[QStringLiteral("ModoStampa")] = modo;
                r.Valori[QStringLiteral("Stampante")] = QStringLiteral("ETICHETTE");
                return;
            }
            // Both the check ("Verifica") and the label call ("Etichette") get here. A refusal
            // wins over an error, and with both texts empty the answer is two labels of six bytes
            // each, line ends included.
            if (!rifiutoCorriere.isEmpty()) r.Valori[QStringLiteral("Rifiuto")] = rifiutoCorriere;
            else if (!erroreCorriere.isEmpty()) r.Valori[QStringLiteral("Errore")] = erroreCorriere;
            else r.Valori[QStringLiteral("Etichette")] = QStringList{QStringLiteral("GLS1\r\n"), QStringLiteral("GLS2\r\n")};
        });
    }
    // The courier program itself on the local courier service: its schema,
    // the company's courier settings and the user's printer "ETICHETTE".
    void corriereReale(const QString& servizio, const QString& scambi)
    {
        // The courier's tables have to be in the company database before a test prints or counts
        // the rows of GLSITA_TESTATE.
        inst.companyStep(QStringLiteral("GlsIta"), [&] {
            Schema s;
            DichiaraSchemaGlsIta(s);
            inst.applyCompanySchema(s);
        });
        // Completes the address of customer 1000, the one the notes are made out to; the city
        // comes back in the text of the expected courier labels.
        sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma 1', CITTA = 'Milano', CAP = '20100', PROVINCIA = 'MI' "
                           "WHERE CODICE = '1000'"));
        // The password is stored through ProteggiValore together with its own setting name, while
        // the other values go in as they are. The label type ZPL and the mode RAW go with the
        // byte-for-byte comparison of the printed labels.
        const std::pair<const char*, QString> impostazioni[] = {
            {"GLSITA_SedeGls", QStringLiteral("MI")},
            {"GLSITA_CodiceClienteGls", QStringLiteral("123")},
            {"GLSITA_PasswordClienteGls", ProteggiValore(QStringLiteral("GLSITA_PasswordClienteGls"), QStringLiteral("pw"))},
            {"GLSITA_CodiceContrattoGls", QStringLiteral("9")},
            {"GLSITA_RequestResponseDir", scambi},
            {"GLSITA_TipoEtichetta", QStringLiteral("ZPL")},
            {"GLSITA_ModoStampa", QStringLiteral("RAW")},
            {"GLSITA_IndirizzoServizio", servizio},
        };
        for (const auto& [nome, valore] : impostazioni) impostazione(QString::fromLatin1(nome), valore);
        // Unlike the settings in the table above, the printer is stored for the user. The refusal
        // tested below names it as a per-user setting too.
        impostazione(QStringLiteral("GLSITA_Stampante"), QStringLiteral("ETICHETTE"), utente);
        RegistraGlsItaPrint();
        // Folder taken from the WARF_BIN_DIR environment variable. If that is not set Qt returns
        // an empty string, which is the same value TearDown puts back.
        plat::setProgramFolder(qEnvironmentVariable("WARF_BIN_DIR"));
    }
    void TearDown() override
    {
        // The program folder is state of the whole process, not of the fixture, so it is put back
        // after each test, including those that did not set it; otherwise the next test would
        // inherit it.
        plat::setProgramFolder(QString());
        SuiteServerStampaSu<testing_support::EtichetteProva>::TearDown();
    }
    // Calls in the order they came. Calling corriere() again does not empty the list, so a test
    // clears it before checking a new sequence.
    QStringList chiamateCorriere;
    // Answers the recorder gives when not empty; the refusal is looked at first, so a test of the
    // error must leave the refusal empty.
    QString rifiutoCorriere, erroreCorriere;
};

// Follows a raw script from template to queue: tags replaced, line ends turned to CRLF, one job
// for each parcel. It then repeats the print on the second thermal mode, with a long script and
// without a printer.
TEST_F(UsciteEtichette, RawScriptOfANoteGoesWholeOnePrintPerParcel)
{
    // The template has bare line feeds and no final one, while the expected script has CRLF after
    // each line, the last included. <DATI_JSON> expands to several lines inside the script.
    modello(QStringLiteral("EticIndCli.TXT"), "^XA\n^FD<DESTINATARIO>^FS\n^FD<INDIRIZZO4>|<INTESTATARIO>^FS\n<DATI_JSON>\n^XZ");
    const qint64 id = notaConRiga();
    // The customer's technical notes feed <INDIRIZZO4>: from 'x <INDIRIZZO AGG2=Scala B, interno
    // 4' the label takes "Scala B, interno 4", so text before the tag, a comma in the value and
    // the missing closing bracket must all be coped with. The invoice holder 1500 feeds
    // <INTESTATARIO>.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, CODIVAABITUALE, INTESTATARIOFATTURA, NOTETECNICHE) VALUES "
                       "('1700', 'Neri Srl', '22', '1500', 'x <INDIRIZZO AGG2=Scala B, interno 4')"));
    sql(QStringLiteral("UPDATE DDT SET COLLI = 4, DATADOCUMENTO = '2024-07-01', CODICECLIENTE = '1700' WHERE ID = %1").arg(id));
    impostazione(QStringLiteral("ModoStEticInd"), QStringLiteral("T"));
    impostazione(QStringLiteral("StampanteEtichetteDDT"), QStringLiteral("ETICHETTE"), utente);
    // Rows and settings have just been written straight to the database, so the tests call this
    // before they open a dialog that has to see them.
    rinfresca();
    TStDDTForm& d = dialogo(id);
    // The number of labels is proposed from the note's COLLI, set to 4 above.
    EXPECT_EQ(d.EditNumEtichette->value(), 4);
    // isVisibleTo() tells whether the widget would show if the dialog did, so the check works on a
    // dialog that is not on screen. Raw mode offers the clipboard copy and hides the queue button.
    EXPECT_TRUE(d.Etichette->CheckCopiaSuClipboard->isVisibleTo(&d));
    EXPECT_FALSE(d.Etichette->ButtonAggCodaEtich->isVisibleTo(&d));
    // Set to 2 so that a mistaken multiplication would show: 4 parcels must give 4 jobs, not 8.
    d.EditCopieEticPerCollo->setValue(2);
    // The JSON has its keys in alphabetical order, an indent of four spaces and each value as
    // text, numbers included; the date is written with dashes, 2024-07-01 becoming 01-07-2024.
    const QByteArray script = "^XA\r\n^FDNeri Srl^FS\r\n^FDScala B, interno 4|Bianchi Srl^FS\r\n"
                              "{\r\n    \"CODICE CLIENTE\": \"1700\",\r\n    \"DATA DOCUMENTO\": \"01-07-2024\",\r\n"
                              "    \"NUMERO COLLI\": \"4\",\r\n    \"NUMERO DOCUMENTO\": \"1\"\r\n}\r\n^XZ\r\n";
    EXPECT_EQ(d.Etichette->GetScriptEtichetta().toUtf8(), script);
    d.Etichette->StampaEtichetta();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stampato("ETICHETTE", script.size() * 4), script.repeated(4));
    EXPECT_EQ(lavori("ETICHETTE"), 4) << "copies per parcel do not count for scripts";
    // Raw printing goes round the report path: no print request is opened and no row is left in
    // the label table.
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0);

    // The thermal printer class takes the same jobs.
    cups_->purge();
    // The mode is changed on the open dialog, so the next print must read the field again. It is
    // put back to "T" afterwards because the checks that follow use the same dialog.
    d.Etichette->ModoStEticInd = QStringLiteral("T24");
    d.Etichette->StampaEtichetta();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stampato("ETICHETTE", script.size() * 4), script.repeated(4));
    EXPECT_EQ(lavori("ETICHETTE"), 4);
    d.Etichette->ModoStEticInd = QStringLiteral("T");

    // A script longer than one pass-through block still goes in one job.
    cups_->purge();
    const QByteArray lungo = QByteArray(70000, 'X');
    modello(QStringLiteral("EticIndCli.TXT"), lungo);
    // One parcel, so the single job expected below can be put down to the script's length alone.
    // The output is 70002 bytes: the 70000 of the template plus the CRLF added at its end.
    d.EditNumEtichette->setValue(1);
    d.Etichette->StampaEtichetta();
    EXPECT_EQ(stampato("ETICHETTE", lungo.size() + 2), lungo + "\r\n");
    EXPECT_EQ(lavori("ETICHETTE"), 1);

    // No label printer: warned, nothing sent.
    cups_->purge();
    // Clears the dialog's own copy of the printer name; the stored setting is left as it is.
    d.StampanteEtichette.clear();
    d.Etichette->StampaEtichetta();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Non è stata impostata la stampante per le etichette: \randare "
                                                              "nella sezione Impostazioni - Impostazioni Stampe")});
    EXPECT_EQ(lavori("ETICHETTE"), 0);
}

// In this mode the script goes to a label service over HTTP instead of to a queue. The local
// server accepts each request at first and is later switched to a refusal.
TEST_F(UsciteEtichette, LabelServiceGetsOneRequestPerParcelOnTheUsersPrinter)
{
    using testing_support::RichiestaHttp;
    using testing_support::RispostaHttp;
    testing_support::ServerHttp servizio(
        [](const RichiestaHttp&) { return RispostaHttp{200, "{\"Status\":1,\"Messaggio\":\"\"}", "application/json"}; });
    modello(QStringLiteral("EticIndCli.TXT"), "^XA^FD<NDOC>^FS^XZ");
    const qint64 id = notaConRiga();
    sql(QStringLiteral("UPDATE DDT SET COLLI = 3 WHERE ID = %1").arg(id));
    // Selects the label service; its address, operator, company and printer number are then read
    // from the user's settings below.
    impostazione(QStringLiteral("ModoStEticInd"), QStringLiteral("QJW"));
    impostazione(QStringLiteral("Lert_SireloVykPrint_URL"), servizio.Indirizzo(QStringLiteral("/servizio:8080")), utente);
    impostazione(QStringLiteral("Lert_SireloVykPrint_Operatore"), QStringLiteral("12"), utente);
    impostazione(QStringLiteral("Lert_SireloVykPrint_Ditta"), QStringLiteral("Ditta Prova"), utente);
    impostazione(QStringLiteral("Lert_SireloVykPrint_Stampante"), QStringLiteral("3"), utente);
    rinfresca();
    TStDDTForm& d = dialogo(id);
    d.EditCopieEticPerCollo->setValue(2);
    d.Etichette->StampaEtichetta();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QList<RichiestaHttp> r = servizio.Richieste();
    ASSERT_EQ(r.size(), 3) << "one request a parcel, copies per parcel do not count";
    const QJsonObject o = QJsonDocument::fromJson(r.first().corpo).object();
    // The setting is the text "3", but the service must get a JSON number: toInt() on a JSON
    // string would give 0 and fail here.
    EXPECT_EQ(o.value(QLatin1String("NumeroStampante")).toInt(), 3);
    // The script travels in Base64 and gets the same final CRLF as on a queue, though the template
    // is a single line without one.
    EXPECT_EQ(QByteArray::fromBase64(o.value(QLatin1String("StringaEtichetta")).toString().toLatin1()), QByteArray("^XA^FD1^FS^XZ\r\n"));
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0);
    // The service's refusal is shown; the dialog goes on.
    servizio.Rispondi(200, "{\"Status\":0,\"Messaggio\":\"Stampante 3 spenta\"}", "application/json");
    d.Etichette->StampaEtichetta();
    // A single message is expected although the note has three parcels, so the refusal is not
    // shown again for each one.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampante 3 spenta")});
}

TEST_F(UsciteEtichette, TemplateWithoutTagsAndTheEmptyJson)
{
    // Mixed line ends on purpose: the line that already has CRLF must not get a second carriage
    // return, and the one with a bare line feed must gain it.
    modello(QStringLiteral("EticIndCli.TXT"), "^XA\r\n^FDFisso^FS\n^XZ");
    const qint64 id = notaConRiga();
    TStDDTForm& d = dialogo(id);
    EXPECT_EQ(d.Etichette->GetScriptEtichetta(), QStringLiteral("^XA\r\n^FDFisso^FS\r\n^XZ\r\n"));
    // Empties the four fields that feed the JSON. COLLI is 0 rather than NULL and must be left out
    // all the same, which gives "{}" with no line breaks.
    sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = NULL, DATADOCUMENTO = NULL, NDOCUMENTO = NULL, COLLI = 0 WHERE ID = %1").arg(id));
    rinfresca();
    EXPECT_EQ(dialogo(id).Etichette->GetDatiJSonStEtic(), QStringLiteral("{}"));
}

// Kind 0 prints the address label, kind 1 the courier's labels, kind 2 both. The recorder stands
// in for the courier, so the order of its calls can be checked as well as the output.
TEST_F(UsciteEtichette, KindsAndTheCourier)
{
    modello(QStringLiteral("EticIndCli.TXT"), "IND <NDOC>");
    const qint64 id = notaConRiga();
    impostazione(QStringLiteral("StampanteEtichetteDDT"), QStringLiteral("ETICHETTE"), utente);
    rinfresca();
    corriere();
    TStDDTForm& d = dialogo(id);
    // "GLS" alone: no address label.
    d.Etichette->RadioTipoEtichetta->setItemIndex(1);
    d.Etichette->StampaEtichetta();
    EXPECT_TRUE(richieste.isEmpty());
    // The courier checks the shipment, then makes it.
    EXPECT_EQ(chiamateCorriere, (QStringList{QStringLiteral("Parametri::"), QStringLiteral("Verifica:%1:DDT").arg(id),
                                             QStringLiteral("Parametri::"), QStringLiteral("Etichette:%1:DDT").arg(id)}));
    // Twelve bytes are two labels of six, each "GLS1" or "GLS2" with its CRLF; they are sent
    // joined and unchanged.
    EXPECT_EQ(stampato("ETICHETTE", 12), QByteArray("GLS1\r\nGLS2\r\n"));
    // "Indirizzo": no courier label.
    chiamateCorriere.clear();
    d.Etichette->RadioTipoEtichetta->setItemIndex(0);
    d.Etichette->StampaEtichetta();
    // With no raw mode set, the address label goes out as one print request, which is why
    // richieste is checked here and not the queue.
    EXPECT_EQ(richieste.size(), 1);
    EXPECT_TRUE(chiamateCorriere.isEmpty());

    // Kind 2 on the courier's output with a failed check: nothing at all.
    cups_->purge();
    richieste.clear();
    // Makes the address label follow the courier's output: it is then expected as a raw script on
    // the courier's printer and no longer as a print request.
    impostazione(QStringLiteral("StEticIndSuStGLS"), QStringLiteral("1"), utente);
    corriere(false);
    rinfresca();
    TStDDTForm& e = dialogo(id);
    e.Etichette->RadioTipoEtichetta->setItemIndex(2);
    messaggi.clear();
    e.Etichette->StampaEtichetta();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("GLSITA_SEDE non impostato")});
    // The one call is the settings check. Its failure stops the print before the shipment is
    // checked and before the address label is made.
    EXPECT_EQ(chiamateCorriere.size(), 1);
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(lavori("ETICHETTE"), 0);
    // Checked: the address script to the courier's printer, then its labels.
    corriere(true);
    messaggi.clear();
    e.Etichette->StampaEtichetta();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Nineteen bytes: "IND 1" with its CRLF is 7, the two courier labels are 12. The order
    // matters, address first.
    EXPECT_EQ(stampato("ETICHETTE", 19), QByteArray("IND 1\r\nGLS1\r\nGLS2\r\n"));
    // A refusal and a failure of the courier.
    struct Caso {
        // A refusal and a failure differ in the first line of the message, "non consentita"
        // against "non riuscita"; the courier's own text follows after a CRLF.
        const char* rifiuto;
        const char* errore;
        QString atteso;
    } casi[] = {{"Dati diversi dalla spedizione", "", QStringLiteral("Operazione non consentita\r\nDati diversi dalla spedizione")},
                {"", "Servizio non raggiungibile", QStringLiteral("Operazione non riuscita\r\nServizio non raggiungibile")}};
    for (const Caso& c : casi) {
        rifiutoCorriere = QString::fromLatin1(c.rifiuto);
        erroreCorriere = QString::fromLatin1(c.errore);
        messaggi.clear();
        // Called directly, so the courier's answer is tested apart from the address label that
        // kind 2 would print first.
        e.Etichette->StampaEtichetteGLS();
        EXPECT_EQ(messaggi.texts(), QStringList{c.atteso});
    }
}

// The courier's labels of a note from the real engine: the courier program
// sends the shipment to the local courier service and the dialog prints
// the service's labels raw; a reprint reuses them without a call, a changed
// weight is refused with the differences, and broken settings stop before
// anything is sent.
TEST_F(UsciteEtichette, TheCourierLabelsOfANoteComeFromTheRealEngine)
{
    // The flag is set during static initialisation, before any test opens the database. Without
    // the shared engine the courier program could not open the archive, so the test stops here
    // instead of failing later for unclear reasons.
    ASSERT_TRUE(motoreCondiviso);
    gls_prova::ServizioGlsProva servizio;
    testing_support::TempFolder scambi;
    corriereReale(servizio.Indirizzo(), scambi.path());
    const qint64 id = notaConRiga();
    // Two parcels and a weight of 5 give 2.50 for each parcel, the figure that the differences
    // message quotes later.
    sql(QStringLiteral("UPDATE DDT SET COLLI = 2, PESO = 5 WHERE ID = %1").arg(id));
    // A printer the system lacks is named, with its setting, before the
    // shipment is stored or the courier called.
    {
        sql(QStringLiteral("UPDATE TABX SET TESTO = 'NESSUNA' WHERE NOME = 'GLSITA_Stampante'"));
        rinfresca();
        TStDDTForm& e = dialogo(id);
        e.Etichette->RadioTipoEtichetta->setItemIndex(1);
        messaggi.clear();
        e.Etichette->StampaEtichetta();
        EXPECT_EQ(messaggi.texts(),
                  QStringList{QStringLiteral("Operazione non consentita\r\nLa stampante delle etichette del corriere \"NESSUNA\" non "
                                             "è tra le stampanti di sistema.\r\nImpostarla nel parametro per utente "
                                             "GLSITA_Stampante (stampante delle etichette del corriere) con il nome di una "
                                             "stampante di sistema.")});
        EXPECT_EQ(servizio.Richieste().size(), 0);
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("0"));
    }
    // Puts the valid printer back; the dialog opened afterwards is a new one, so it does not keep
    // the wrong name.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'ETICHETTE' WHERE NOME = 'GLSITA_Stampante'"));
    rinfresca();
    TStDDTForm& d = dialogo(id);
    d.Etichette->RadioTipoEtichetta->setItemIndex(1);
    // The service's labels as they came, one after the other.
    const QByteArray etichette = "^XA^FO40,40^FDRossi Spa Milano^FS^FO40,90^FDCollo 1/2^FS^XZ"
                                 "^XA^FO40,40^FDRossi Spa Milano^FS^FO40,90^FDCollo 2/2^FS^XZ";
    for (const char* volta : {"first print", "reprint"}) {
        SCOPED_TRACE(volta);
        cups_->purge();
        messaggi.clear();
        d.Etichette->StampaEtichetta();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QString::fromUtf8(stampato("ETICHETTE", etichette.size())).toStdString(), etichette.toStdString());
        // The server's count is cumulative: the first print brings it to 1 and the reprint must
        // leave it there while printing the same bytes.
        EXPECT_EQ(servizio.Richieste().size(), 1) << "the reprint makes no call";
    }

    // Raises the total to 5.5, so each of the two parcel rows goes from 2.50 to 2.75 and the
    // message lists three differences: the total and both rows.
    sql(QStringLiteral("UPDATE DDT SET PESO = 5.5 WHERE ID = %1").arg(id));
    // The cases run in order on the same note and their changes add up. In the second the weight
    // is still 5.5, yet the missing setting alone is reported, so settings are checked before the
    // data are compared.
    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        QString atteso;
    } casi[] = {
        {"weight changed", [] {},
         QStringLiteral("Operazione non consentita\r\nTrovate differenze tra i dati correnti ed i dati comunicati a GLS al "
                        "momento della creazione etichette\r\n- PesoTotale, salvato 5,00, corrente 5,50\r\n- PesoReale "
                        "(riga 1), salvato 2,50, corrente 2,75\r\n- PesoReale (riga 2), salvato 2,50, corrente 2,75\r\n")},
        {"settings broken", [&] { sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'GLSITA_SedeGls'")); },
         QStringLiteral("Operazione non consentita\r\nSede GLS non specificata")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.cambia();
        rinfresca();
        TStDDTForm& e = dialogo(id);
        e.Etichette->RadioTipoEtichetta->setItemIndex(1);
        cups_->purge();
        messaggi.clear();
        e.Etichette->StampaEtichetta();
        EXPECT_EQ(messaggi.texts(), QStringList{c.atteso});
        EXPECT_EQ(lavori("ETICHETTE"), 0);
        // Still the one request of the first print: neither refusal reaches the service.
        EXPECT_EQ(servizio.Richieste().size(), 1);
    }
}

// "Stampa Etich." with the courier's labels: the courier's check comes
// before the question, so a note it refuses (no weight) is never asked to
// print and prints no address label either; a note it takes is asked, and
// No stores and sends nothing.
TEST_F(UsciteEtichette, TheCourierChecksTheNoteBeforeThePrintIsAsked)
{
    ASSERT_TRUE(motoreCondiviso);
    gls_prova::ServizioGlsProva servizio;
    testing_support::TempFolder scambi;
    corriereReale(servizio.Indirizzo(), scambi.path());
    const qint64 senzaPeso = notaConRiga(), conPeso = notaConRiga();
    sql(QStringLiteral("UPDATE DDT SET COLLI = 2, PESO = NULL WHERE ID = %1").arg(senzaPeso));
    sql(QStringLiteral("UPDATE DDT SET COLLI = 2, PESO = 5 WHERE ID = %1").arg(conPeso));
    const QString domanda = QStringLiteral("Stampare le etichette?");
    // Opens a new dialog, presses the print button and returns the messages shown. The answers are
    // queued before the click because the question is asked while the click is running. Clearing
    // the queue and the lists first makes each result belong to that press alone.
    auto premi = [&](qint64 id, int tipo, std::initializer_list<int> risposte) {
        rinfresca();
        TStDDTForm& d = dialogo(id);
        d.CheckStampaEtichetta->click();
        d.Etichette->RadioTipoEtichetta->setItemIndex(tipo);
        cups_->purge();
        richieste.clear();
        messaggi.clear();
        for (int r : risposte) messaggi.answer(r);
        // Qt ignores click() on a disabled button, so without this check an empty result could
        // pass for a print that asked nothing.
        EXPECT_TRUE(d.Etichette->ButtonStampaEtichetta->isEnabled());
        d.Etichette->ButtonStampaEtichetta->click();
        return messaggi.texts();
    };
    // No answers are queued: the refusal must be the sole message, for the courier's labels alone
    // and for both kinds together.
    for (const int tipo : {1, 2}) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(premi(senzaPeso, tipo, {}), QStringList{QStringLiteral("Operazione non consentita\r\nPeso non valorizzato")});
        EXPECT_TRUE(richieste.isEmpty()) << "no address label of a refused note";
        EXPECT_EQ(lavori("ETICHETTE"), 0);
    }
    EXPECT_EQ(premi(conPeso, 1, {plat::mrNo}), QStringList{domanda});
    EXPECT_EQ(servizio.Richieste().size(), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM GLSITA_TESTATE")), QStringLiteral("0"));
    // The same note answered Yes: the question is asked again, and this time the service gets its
    // first request.
    EXPECT_EQ(premi(conPeso, 1, {plat::mrYes}), QStringList{domanda});
    EXPECT_EQ(servizio.Richieste().size(), 1);
    EXPECT_FALSE(stampato("ETICHETTE", 10).isEmpty());
}

// The QR label has its own template, printer setting and copies box, and its SERDOC is checked
// before printing. Each block opens a new dialog after the settings have changed.
TEST_F(UsciteEtichette, QrLabelOfANote)
{
    const qint64 id = notaConRiga();
    // A valid SERDOC here is "DDT1" followed by the note's id padded to five digits: id 7 gives
    // DDT100007.
    sql(QStringLiteral("UPDATE DDT SET SERDOC = 'DDT1%1' WHERE ID = %2").arg(QString::number(id).rightJustified(5, QLatin1Char('0'))).arg(id));
    modello(QStringLiteral("ETICDDT.TXT"), "QR <SERDOC> <NUMDOC> <DATADOC> <CODCLIFOR> <RAGSOCCLIFOR>");
    rinfresca();
    {
        // Mode 0 without the article label printer.
        TStDDTForm& d = dialogo(id);
        d.Etichette->ButtonStampaQrCodeClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampante non configurata (stampante etichette articoli)")});
    }
    impostazione(QStringLiteral("StampanteEtichetteArt"), QStringLiteral("ARTICOLI"), utente);
    rinfresca();
    {
        messaggi.clear();
        TStDDTForm& d = dialogo(id);
        // Here the copies do count: the script is expected twice in the output.
        d.Etichette->SpinEditCopieQRCode->setValue(2);
        d.Etichette->ButtonStampaQrCodeClick();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Stampa effettuata")});
        // Unlike the address script, this one is sent without an added line end, so the two copies
        // follow each other directly. The date has slashes here, not the dashes of the JSON.
        const QByteArray atteso = QStringLiteral("QR DDT1%1 1 01/07/2024 1000 Rossi Spa").arg(QString::number(id).rightJustified(5, QLatin1Char('0'))).toUtf8();
        EXPECT_EQ(stampato("ARTICOLI", atteso.size() * 2), atteso.repeated(2));
    }
    // Mode 3 sends nothing.
    cups_->purge();
    impostazione(QStringLiteral("ModoStEticDDTCar"), QStringLiteral("3"), utente);
    rinfresca();
    {
        messaggi.clear();
        dialogo(id).Etichette->ButtonStampaQrCodeClick();
        // Mode 3 is silent as well: not even the message of a completed print appears.
        EXPECT_TRUE(messaggi.texts().isEmpty());
        EXPECT_EQ(lavori("ARTICOLI"), 0);
    }
    // A SERDOC of another line: both shown, nothing sent.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'ModoStEticDDTCar'"));
    sql(QStringLiteral("UPDATE DDT SET SERDOC = 'DCAR1%1' WHERE ID = %2").arg(QString::number(id).rightJustified(5, QLatin1Char('0'))).arg(id));
    rinfresca();
    {
        messaggi.clear();
        dialogo(id).Etichette->ButtonStampaQrCodeClick();
        const QString n = QString::number(id).rightJustified(5, QLatin1Char('0'));
        // A single arg() fills both places, since Qt replaces each occurrence of the lowest
        // marker. The id part is the same in both codes and just the prefix differs.
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Il SerDoc DCAR1%1 assegnato al documento non è corretto. Dovrebbe essere DDT1%1")
                                                    .arg(n)});
        EXPECT_EQ(lavori("ARTICOLI"), 0);
    }
}

// Opens the dialog the way another program part would, through ApriFinestra with a request, and
// checks that the label is printed without a question or the print options.
TEST_F(UsciteEtichette, DirectModeWritesTheLastParcelOnlyAndAsksNothing)
{
    const qint64 id = notaConRiga();
    // A starting label number of 3 would suggest labels 3 to 5 for five parcels; direct mode must
    // still write number 5 alone.
    impostazione(QStringLiteral("NumeroEtichettaIniziale"), QStringLiteral("3"));
    rinfresca();
    RegistraStampaDDT();
    TTabXForm* c = *slot();
    TDataModuleBase* m = modulo();
    TRichiestaApertura r;
    // The request keeps the addresses of the local pointers c and m, so both must stay alive for
    // as long as r is used, up to the last ApriFinestra below.
    r.SlotContesto = &c;
    r.SlotModulo = &m;
    r.Modo = QStringLiteral("EtichettaDiretta");
    r.Codice = QString::number(id);
    r.Valori[QStringLiteral("Colli")] = 5;
    ASSERT_TRUE(ApriFinestra(Finestre::StampaDDT, r));
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(tag(richieste[0], "StampaDiretta"), QStringLiteral("1"));
    EXPECT_EQ(tag(richieste[0], "NascondiOpzioniPrint"), QStringLiteral("1"));
    // The entry starts with the parcel number and the customer's name. The 5 comes from the
    // request's "Colli" value.
    EXPECT_EQ(etichette, QStringList{QStringLiteral("5:Rossi Spa: ")});
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // A scan beyond the box's 999 parcels still labels its last carton; none
    // at all prints nothing.
    r.Valori[QStringLiteral("Colli")] = 1200;
    // The same request is used again with 1200 parcels. The list is expected to hold the new label
    // alone, so it reflects the latest print and does not grow.
    ASSERT_TRUE(ApriFinestra(Finestre::StampaDDT, r));
    EXPECT_EQ(etichette, QStringList{QStringLiteral("1200:Rossi Spa: ")});
    richieste.clear();
    r.Valori[QStringLiteral("Colli")] = 0;
    // The return value is not checked; what counts is that no print request is opened and that the
    // message quotes the rejected number.
    ApriFinestra(Finestre::StampaDDT, r);
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Numero di colli non valido (0): nessuna etichetta stampata")});
    // Replaces the opener registered above with an empty one, so that the registration does not
    // carry over to later tests.
    RegistraApertura(Finestre::StampaDDT, {});
}

} // namespace
