/*
 * Sends queued XML files through external client programs and can also preview a single file.
 * Invia takes each file through validation, name booking and copying, then zips the copies, has
 * them Base64-encoded and sends the ZIP, stopping at the first failure with its text in the
 * message. Every service call of a send goes through passo, which exchanges JSON files with the
 * client in CartellaLavoro and leaves the judging of the answer to LeggiRisposta. CreaZip relies
 * on the booked names and copies that the loop of Invia has prepared. Mostra makes its own single
 * exchange on private temporary files and reports failures by exception instead of by message.
 */
#include "einvoicing/bluenext/ClientBlueNext.h"

#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/model/TestiFTE.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/File.h"
#include "platform/files/PrivateTemp.h"
#include "platform/process/Process.h"
#include "platform/siblings/SiblingLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <zip.h>

using namespace warf::bluenext;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString virgolette(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// Folder with a closing slash: "/opt/c" gives "/opt/c/", and "/opt/c/" is kept. An empty folder
// stays empty, since a lone slash would turn the joined program name into a path from the root.
QString conBarra(const QString& cartella)
{
    return cartella.isEmpty() || cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

// Replaces the whole content of the file, creating it if needed. Fewer bytes written than given
// counts as a failure, while an empty text passes because 0 bytes equal its size; passo uses that
// to empty the output file.
void scrivi(const QString& percorso, const QByteArray& testo)
{
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo) != testo.size())
        throw ErroreIO(QStringLiteral("Impossibile scrivere il file ") + percorso);
}

// A program started hidden and awaited while events are processed.
void eseguiAtteso(const QString& programma, const QStringList& argomenti)
{
    // Only a failed start raises here. Whether the program did its job has to be judged by the
    // caller from the file it was told to write.
    const plat::ProcessResult r = plat::runProgram(programma, argomenti);
    if (!r.started)
        throw ErroreFTE(QStringLiteral("Errore generico durante l'esecuzione di ") + virgolette(programma));
}

// Builds a newer client ready to run. The environment index is 2 for production and 1 otherwise,
// so the name it selects is never the empty one.
TFTE_BlueNextClientExe clientNuovo(const QString& cartella, bool produzione, Servizio servizio, const QString& input,
                                   const QString& output, const QString& utente, const QString& password)
{
    TFTE_BlueNextClientExe c;
    // Replaces the program folder set by the constructor, so the client is looked for in the
    // folder given by the caller.
    c.Cartella = conBarra(cartella);
    c.Parametri.ImpostaAmbiente(produzione ? 2 : 1);
    c.Parametri.ImpostaServizio(servizio);
    c.Parametri.Input = input;
    c.Parametri.Output = output;
    c.Parametri.UserName = utente;
    c.Parametri.Password = password;
    return c;
}

// A booked name is used as a file name of the working folder: one that
// would leave it, or none, is refused.
bool nomePrenotatoValido(const QString& nome)
{
    // Blank text is what an answer without a usable "Data" turns into, so that case ends here too.
    // The test on ".." looks for it anywhere, so a name such as "a..b" is refused as well.
    return !nome.trimmed().isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           !nome.contains(QLatin1String(".."));
}

// The text of the last libzip error of the archive.
QString erroreZip(zip_t* z) { return QString::fromLocal8Bit(zip_strerror(z)); }

} // namespace

namespace warf::bluenext {

QString ClientPrecedente(const QString& cartellaClient)
{
    return conBarra(cartellaClient) + QStringLiteral("BN.B2B.Library.Servizi.Pres_B2BInterop");
}

} // namespace warf::bluenext

// --- newer client ----------------------------------------------------------

void TFTE_BlueNextClientParams::Azzera() { *this = TFTE_BlueNextClientParams(); }

// An index other than 1 or 2 leaves Ambiente empty, and the client then receives a bare
// "Ambiente=".
void TFTE_BlueNextClientParams::ImpostaAmbiente(int indice) { Ambiente = NomeAmbiente(indice); }

// The type is written with its namespace because inside this class the plain name Servizio means
// the text member.
void TFTE_BlueNextClientParams::ImpostaServizio(warf::bluenext::Servizio servizio) { Servizio = NomeServizio(servizio); }

TFTE_BlueNextClientExe::TFTE_BlueNextClientExe() : Cartella(plat::programFolder()) {}

QString TFTE_BlueNextClientExe::PercorsoEseguibile() const { return conBarra(Cartella) + QStringLiteral("BlueNextClient"); }

QStringList TFTE_BlueNextClientExe::Argomenti() const
{
    const TFTE_BlueNextClientParams& p = Parametri;
    return {QStringLiteral("Ambiente=") + p.Ambiente, QStringLiteral("Servizio=") + p.Servizio,
            QStringLiteral("Input=") + p.Input,       QStringLiteral("Output=") + p.Output,
            QStringLiteral("UserName=") + p.UserName, QStringLiteral("Password=") + p.Password};
}

void TFTE_BlueNextClientExe::VerificaFile() const
{
    // Existence is tested first, so a missing input is reported as not found. The output is tested
    // only for being in use, with no demand that it exist.
    const QString& input = Parametri.Input;
    if (!QFileInfo(input).isFile()) throw ErroreFTE(QStringLiteral("File %1 non trovato").arg(input));
    if (TFile::InUso(input)) throw ErroreFTE(QStringLiteral("File %1 aperto").arg(input));
    if (TFile::InUso(Parametri.Output)) throw ErroreFTE(QStringLiteral("File %1 aperto").arg(Parametri.Output));
}

void TFTE_BlueNextClientExe::Esegui() const
{
    plat::ProcessOptions o;
    // This makes the wait differ from the one in eseguiAtteso, which passes no options: no events
    // are handled while the newer client runs.
    o.keepEvents = false;
    const plat::ProcessResult r = plat::runProgram(PercorsoEseguibile(), Argomenti(), o);
    if (!r.started) throw ErroreFTE(QStringLiteral("CreateProcess Error"));
    // Standard error is looked at before the abnormal end, so a client that explains itself and
    // then crashes is reported with its own words. Output made only of blanks is trimmed away and
    // counts as no error.
    const QString errori = QString::fromLocal8Bit(r.errorOutput).trimmed();
    if (!errori.isEmpty()) throw ErroreFTE(errori);
    // A client that crashed or was killed left no answer worth reading.
    if (!r.finished)
        throw ErroreFTE(QStringLiteral("Il programma ") + virgolette(PercorsoEseguibile()) +
                        QStringLiteral(" è terminato in modo anomalo"));
}

// --- send ------------------------------------------------------------------

void TFTE_InvioBlueNext::AggiungiFile(const QString& fileXML) { elenco_.append({fileXML, QString()}); }

void TFTE_InvioBlueNext::EseguiProgramma(const QString& programma, const QStringList& argomenti) const
{
    eseguiAtteso(programma, argomenti);
}

void TFTE_InvioBlueNext::EseguiClient(Servizio servizio, const QString& input, const QString& output) const
{
    // Avvia checks the files before it runs the client, so the input must already be written and
    // closed when this is called.
    clientNuovo(CartellaClient, Produzione, servizio, input, output, NomeUtente, Password).Avvia();
}

// Returns true only when the client ran and its answer was accepted; otherwise the reason is
// appended to messaggio. An ErroreIO from writing the two files is not turned into a message and
// reaches the caller.
bool TFTE_InvioBlueNext::passo(Servizio servizio, Passo p, const QString& file, const QString& prefisso,
                               const QByteArray& richiesta, QJsonObject& risposta, QString& messaggio)
{
    // Only the last extension is dropped. For "/fte/IT01_1.xml" and the prefix "Validate" the
    // files are "ValidateInIT01_1.json" and "ValidateOutIT01_1.json", so a repeated step on the
    // same file reuses the same pair.
    const QString nome = QFileInfo(file).completeBaseName() + QStringLiteral(".json");
    const QString input = CartellaLavoro + prefisso + QStringLiteral("In") + nome;
    const QString output = CartellaLavoro + prefisso + QStringLiteral("Out") + nome;
    scrivi(input, richiesta);
    // Emptying the output removes the answer of an earlier run. If the client then writes nothing,
    // the empty text is not a JSON object and the step fails, instead of taking the old answer for
    // the new one.
    scrivi(output, QByteArray());
    // With the newer client this path serves only the error text, as EseguiClient builds its own
    // client; with the older one it is also the program to run.
    const QString programma = NuovoClient ? clientNuovo(CartellaClient, Produzione, servizio, input, output,
                                                        NomeUtente, Password).PercorsoEseguibile()
                                          : ClientPrecedente(CartellaClient);
    try {
        // The newer client takes named arguments, the older one takes them by position, so the
        // order of this list matters. Produzione reaches only the newer client.
        if (NuovoClient) EseguiClient(servizio, input, output);
        else EseguiProgramma(programma, {NomeServizio(servizio), input, output, NomeUtente, Password});
    } catch (const ErroreFTE& e) {
        messaggio += QStringLiteral("File ") + virgolette(file) + kCRLF +
                     QStringLiteral("> Errore durante l'esecuzione (") + NomePasso(p) + QStringLiteral(") ") +
                     virgolette(programma) + QLatin1Char(':') + kCRLF + e.text();
        return false;
    }
    return LeggiRisposta(output, file, p, risposta, messaggio);
}

bool TFTE_InvioBlueNext::Valida(const QString& fileXML, QString& messaggio)
{
    // The two checks differ: passo tells whether the service answered with success,
    // ValidazioneRiuscita whether the file itself was found valid. The second runs only after the
    // first has filled r.
    QJsonObject r;
    return passo(Servizio::ValidateFile, Passo::Validate, fileXML, QStringLiteral("Validate"),
                 RichiestaValidazione(fileXML), r, messaggio) &&
           ValidazioneRiuscita(r, fileXML, messaggio);
}

bool TFTE_InvioBlueNext::PrenotaNomeFile(const QString& file, TipoPrenotazione tipo, QString& nomePrenotato,
                                         QString& messaggio)
{
    QJsonObject r;
    // The ZIP is booked under the base name of the last XML file, so distinct prefixes are needed:
    // for "b.xml" and "b.zip" they give "BookXMLInb.json" and "BookZIPInb.json", and neither
    // request overwrites the other.
    if (!passo(Servizio::BookFileName, Passo::BookFileName, file,
               tipo == TipoPrenotazione::XML ? QStringLiteral("BookXML") : QStringLiteral("BookZIP"),
               RichiestaPrenotazione(CodicePaese, IdFiscale), r, messaggio))
        return false;
    // Going through a variant also accepts a name sent as a number. A missing "Data", or one
    // holding an object, becomes empty text and is refused just below.
    const QString nome = r.value(QStringLiteral("Data")).toVariant().toString();
    if (!nomePrenotatoValido(nome)) {
        messaggio += QStringLiteral("File ") + virgolette(file) + kCRLF + QStringLiteral("> BookFileName fallito") + kCRLF +
                     QStringLiteral("Nome file prenotato non valido: ") + virgolette(nome);
        return false;
    }
    // Assigned only after the check, so a failed booking leaves the caller's value as it was.
    nomePrenotato = nome;
    return true;
}

bool TFTE_InvioBlueNext::InviaFile(const QString& fileZip, const QString& base64, QString& idArchivio,
                                   QString& messaggio)
{
    QJsonObject r;
    if (!passo(Servizio::SendFile, Passo::SendFile, fileZip, QStringLiteral("SendFile"),
               RichiestaInvio(fileZip, base64, Mail), r, messaggio))
        return false;
    // The id is nested, as "Data" is an object here and not plain text as in a booking. The
    // variant turns a numeric id into text too.
    idArchivio = r.value(QStringLiteral("Data")).toObject().value(QStringLiteral("ArchiveId")).toVariant().toString();
    return true;
}

// Expects every queued file to have its booked name and its copy in CartellaLavoro already. libzip
// reads the sources only when the archive is closed, so the copies must stay in place until this
// method returns.
void TFTE_InvioBlueNext::CreaZip(const QString& fileZip) const
{
    int codice = 0;
    zip_t* z = zip_open(QFile::encodeName(fileZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
    if (!z) {
        // With no archive open there is none to ask for the error, so its text is built from the
        // code alone. The text is copied before zip_error_fini, which releases what the error
        // object holds.
        zip_error_t e;
        zip_error_init_with_code(&e, codice);
        const QString testo = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw ErroreFTE(QStringLiteral("Impossibile creare il file ") + virgolette(fileZip) + QStringLiteral(": ") + testo);
    }
    // Always throws, which is why the code after each call can rely on the checked value. The
    // argument is built before the body runs, so erroreZip still reads a valid archive before
    // zip_discard frees it.
    auto fallisce = [&](const QString& testo) {
        zip_discard(z);
        QFile::remove(fileZip);
        throw ErroreFTE(QStringLiteral("Impossibile creare il file ") + virgolette(fileZip) + QStringLiteral(": ") + testo);
    };
    for (const TFTE_FileDaInviareBlueNext& f : elenco_) {
        const QString copia = CartellaLavoro + f.NomePrenotato + QStringLiteral(".xml");
        // Offset 0 and length -1 take the file from its start to its end.
        zip_source_t* sorgente = zip_source_file(z, QFile::encodeName(copia).constData(), 0, -1);
        if (!sorgente) fallisce(erroreZip(z));
        const QByteArray voce = QFileInfo(copia).fileName().toUtf8();
        // On success the archive takes ownership of the source; on failure it stays with the
        // caller, hence the release in the branch below and nowhere else. With the overwrite flag
        // an entry of the same name is replaced instead of causing an error.
        const zip_int64_t indice = zip_file_add(z, voce.constData(), sorgente, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            zip_source_free(sorgente);
            fallisce(erroreZip(z));
        }
        if (zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_STORE, 0) != 0) fallisce(erroreZip(z));
    }
    // The archive is written to disk here, so a copy that cannot be read or a full disk shows up
    // only now. A failed close leaves the archive open, and fallisce can still discard it.
    if (zip_close(z) != 0) fallisce(erroreZip(z));
}

bool TFTE_InvioBlueNext::Invia(QString& messaggio)
{
    // Results of an earlier send are cleared first, so after a failure NomeZip and IdArchivio
    // never show old values.
    messaggio.clear();
    nomeZip_.clear();
    idArchivio_.clear();
    if (elenco_.isEmpty()) {
        messaggio = QStringLiteral("Nessun file da inviare");
        return false;
    }

    // Each file validated, its name booked, copied under that name.
    for (TFTE_FileDaInviareBlueNext& f : elenco_) {
        // Validation comes before booking, so no name is booked for a file that is refused. A
        // failure ends the whole send, while names booked and copies made for earlier files
        // remain.
        if (!Valida(f.FileXML, messaggio)) return false;
        if (!PrenotaNomeFile(f.FileXML, TipoPrenotazione::XML, f.NomePrenotato, messaggio)) return false;
        // CreaZip builds this same path again from NomePrenotato, so the two expressions must
        // change together.
        const QString copia = CartellaLavoro + f.NomePrenotato + QStringLiteral(".xml");
        if (!TFile::Copia(f.FileXML, copia)) {
            messaggio += QStringLiteral("Copia file ") + virgolette(f.FileXML) + QStringLiteral(" in ") + virgolette(copia) +
                         QStringLiteral(" fallita");
            return false;
        }
    }

    // The ZIP under its own booked name, named at first after the last file.
    const QString ultimo = QFileInfo(elenco_.last().FileXML).completeBaseName();
    QString nomeZip;
    // This ZIP need not exist: the path only gives the step its base name and the text for its
    // messages. The real file is created later under the booked name.
    if (!PrenotaNomeFile(CartellaLavoro + ultimo + QStringLiteral(".zip"), TipoPrenotazione::ZIP, nomeZip, messaggio))
        return false;
    const QString zip = CartellaLavoro + nomeZip + QStringLiteral(".zip");
    // Without ConservaCopia both variables hold one path, so the later move acts on the ZIP
    // itself. With it, a booked name "X" gives "X.zip" to send and "X_Copia.zip" to move.
    const QString copiaZip = ConservaCopia ? CartellaLavoro + nomeZip + QStringLiteral("_Copia.zip") : zip;
    try {
        CreaZip(zip);
    } catch (const ErroreFTE& e) {
        messaggio += QStringLiteral("File ") + virgolette(zip) + kCRLF + QStringLiteral("> ") + e.text();
        return false;
    }

    // Its Base64 text, from the first line the encoder wrote.
    const QString testoBase64 = CartellaLavoro + ultimo + QStringLiteral(".txt");
    // Appends the text and returns false, so that each failing branch can report and leave in one
    // statement.
    auto erroreBase64 = [&](const QString& testo) {
        messaggio += QStringLiteral("File ") + virgolette(zip) + kCRLF +
                     QStringLiteral("> Errore durante la conversione in base64:") + kCRLF + testo;
        return false;
    };
    // The encoder's exit code is not examined, so its output file is the only sign of success. A
    // text left by an earlier run would pass for the new one.
    QFile::remove(testoBase64);
    try {
        EseguiProgramma(CartellaClient + QStringLiteral("base64"), {zip, testoBase64});
    } catch (const ErroreFTE& e) {
        return erroreBase64(e.text());
    }
    QString base64;
    {
        QFile f(testoBase64);
        // An encoder that wrote nothing gives nothing to send.
        if (!f.open(QIODevice::ReadOnly))
            return erroreBase64(QStringLiteral("File ") + virgolette(testoBase64) + QStringLiteral(" non creato"));
        base64 = QString::fromLatin1(f.readLine()).trimmed();
        if (base64.isEmpty())
            return erroreBase64(QStringLiteral("File ") + virgolette(testoBase64) + QStringLiteral(" vuoto"));
    }

    // Made before the send, so a failed copy stops the work while nothing has been sent yet.
    if (ConservaCopia && !TFile::Copia(zip, copiaZip)) {
        messaggio += QStringLiteral("Errore durante la copia preventiva del file ") + virgolette(zip) +
                     QStringLiteral(" in ") + virgolette(copiaZip);
        return false;
    }
    // From here on the ZIP has been sent. If a later step returns false, IdArchivio is already
    // filled while NomeZip is still empty, so false alone does not mean that nothing went out.
    if (!InviaFile(zip, base64, idArchivio_, messaggio)) return false;

    // The sent ZIP (its copy) moves to the folder of sent files.
    const QString inviato = CartellaInviati + QFileInfo(zip).fileName();
    const QString spostamento = QStringLiteral("Errore durante lo spostamento del file ") + virgolette(copiaZip) +
                                QStringLiteral(" in ") + virgolette(CartellaInviati);
    // The target takes its name from zip, so "X_Copia.zip" arrives as "X.zip". Copying and
    // deleting are separate steps with their own messages; after a failed deletion the file is
    // present in both places.
    if (!TFile::Copia(copiaZip, inviato)) {
        messaggio += spostamento + QStringLiteral(" (fase di copia)");
        return false;
    }
    if (!TFile::Elimina(copiaZip)) {
        messaggio += spostamento + QStringLiteral(" (fase di eliminazione)");
        return false;
    }
    // Concerns only the ZIP that was sent beside its copy; without ConservaCopia it has just been
    // moved. One that is already gone is no error.
    if (ConservaCopia && QFileInfo::exists(zip) && !TFile::Elimina(zip)) {
        messaggio += QStringLiteral("Errore durante la cancellazione del file temporaneo ") + virgolette(zip) +
                     QStringLiteral(" dopo l'invio (copia già fatta in ") + virgolette(CartellaInviati) +
                     QLatin1Char(')');
        return false;
    }
    nomeZip_ = zip;
    return true;
}

// --- preview ---------------------------------------------------------------

QString TFTE_AnteprimaFileBlueNext::Mostra(const QString& file)
{
    // Names of this user and this preview alone, in the user's private
    // folder of the temporary folder: two users, or two previews, never
    // share one; both files go when the preview is over.
    QString errore;
    // The output file is requested only if the input file was created, so an empty output path
    // stands for either failure and errore holds the reason.
    const QString input = plat::createPrivateTempFile(QStringLiteral("ViewFileIn"), QStringLiteral(".json"), CartellaTemporanea, &errore);
    const QString output =
        input.isEmpty() ? QString()
                        : plat::createPrivateTempFile(QStringLiteral("ViewFileOut"), QStringLiteral(".json"), CartellaTemporanea, &errore);
    // Declared before the first throw, so the files are removed on every way out of the method,
    // including when only the first of them was created.
    struct Pulizia {
        QString a, b;
        ~Pulizia()
        {
            if (!a.isEmpty()) QFile::remove(a);
            if (!b.isEmpty()) QFile::remove(b);
        }
    } pulizia{input, output};
    if (output.isEmpty())
        throw ErroreFTE(QStringLiteral("Impossibile creare i file temporanei dell'anteprima in ") + virgolette(CartellaTemporanea) +
                        QLatin1Char(':') + kCRLF + errore);
    scrivi(input, RichiestaVisualizzazione(file));
    const TFTE_BlueNextClientExe nuovo =
        clientNuovo(CartellaClient, Produzione, Servizio::ViewFile, input, output, NomeUtente, Password);
    // Chosen outside the try block because the error text and the returned value need it as well.
    const QString programma = NuovoClient ? nuovo.PercorsoEseguibile() : ClientPrecedente(CartellaClient);
    try {
        if (NuovoClient) nuovo.Avvia();
        else eseguiAtteso(programma, {NomeServizio(Servizio::ViewFile), input, output, NomeUtente, Password});
    } catch (const ErroreFTE& e) {
        // Adds the program's path to the client's own text. Failures after this block, such as a
        // refusal by the service, are raised without this prefix.
        throw ErroreFTE(QStringLiteral("Errore durante l'esecuzione (ViewFile) ") + virgolette(programma) +
                        QLatin1Char(':') + kCRLF + e.text());
    }
    QJsonObject risposta;
    if (!LeggiJSONRisposta(output, risposta))
        throw ErroreFTE(QStringLiteral("Output ViewFile non riconosciuto ") + virgolette(output));
    VerificaRispostaBlueNext(risposta);
    return programma;
}
