/*
 * Fills label templates and sends the finished script to a printer as a raw job, in two ways.
 * TStampaTermica keeps a template and a working text, looks the printer up again at each print and
 * reports failure as false with a text. TStampaTermica2024 holds a printer open between prints and
 * throws instead, so ApriStampante must come before StampaTesto. The free functions work on
 * descriptors, comma-joined texts whose first field names the printer, and find template files on
 * file systems that tell upper from lower case.
 */
#include "framework/print/label/StampaTermica.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringDecoder>

#include "framework/print/label/ErroreStampaEtichetta.h"
#include "platform/print/RawPrinter.h"
#include "platform/siblings/SiblingLibrary.h"

namespace pp = plat::print;

namespace {

// Shared by the reading and the setting of the default printer, so a text returned by the first
// passes the length check of the second.
const int kLunghezzaDevice = 127;

// Template bytes as text: UTF-8 when they are valid UTF-8, else the Windows
// western code page the older templates were written in.
QString testoModello(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call. A lone byte E0, which is à in the western code page, is not valid UTF-8 and so
    // leads to the second decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8.decode(bytes);
    if (!utf8.hasError()) return s;
    QStringDecoder cp1252("windows-1252");
    // Not every Qt build has this converter. Latin-1 gives a character for each byte, so the
    // function returns a text in any case.
    if (cp1252.isValid()) {
        const QString w = cp1252.decode(bytes);
        if (!cp1252.hasError()) return w;
    }
    return QString::fromLatin1(bytes);
}

} // namespace

// ---- TStampaTermica ---------------------------------------------------------

TStampaTermica::TStampaTermica(QObject* owner) : QObject(owner) {}

bool TStampaTermica::CaricaModello(const QString& path, bool perRighe)
{
    // Name and template are reset before the file is opened, so a failed load leaves nothing of
    // the previous template.
    NomeFile = path;
    Modello.clear();
    QFile f(path);
    const bool aperto = f.open(QIODevice::ReadOnly);
    if (aperto) {
        QByteArray bytes = f.readAll();
        // The cut is made on the bytes, before decoding, so whatever follows character 26 has no
        // say in the choice of encoding.
        const int fine = bytes.indexOf(char(26));
        if (fine >= 0) bytes.truncate(fine);
        Modello = testoModello(bytes);
        if (perRighe && !Modello.isEmpty()) {
            // The pair must come first in the pattern, or CR LF would count as two breaks and add
            // an empty line. Both "A\nB" and "A\r\nB\r\n" end up as "A\r\nB\r\n".
            static const QRegularExpression finiRiga(QStringLiteral("\\r\\n|\\r|\\n"));
            QStringList righe = Modello.split(finiRiga);
            // A text ended by a line break has no line after it.
            if (righe.last().isEmpty()) righe.removeLast();
            Modello.clear();
            for (const QString& r : righe) Modello += r + QStringLiteral("\r\n");
        }
    }
    // Runs after a failed open too, which empties Testo so that the previous label cannot be
    // printed by mistake.
    Ripristina();
    return aperto;
}

void TStampaTermica::Ripristina()
{
    // Replacements touch Testo alone, so one load serves many labels: call this, replace, print,
    // and start again.
    Testo = Modello;
}

void TStampaTermica::Sostituisci(const QString& segnaposto, const QString& valore)
{
    // An empty placeholder would match between every two characters.
    if (segnaposto.isEmpty()) return;
    // Each call works on the result of the earlier ones, so the order counts. Replacing "#1" by
    // "X" turns "#12" into "X2", so longer placeholders go first; a value that contains a later
    // placeholder is replaced in turn.
    Testo.replace(segnaposto, valore, Qt::CaseSensitive);
}

QString TStampaTermica::Converti(const QString& testo)
{
    QString s = testo;
    // Each code is a backslash and two hexadecimal digits, so "perché" becomes "perch\82". Letters
    // not listed here, capitals included, pass unchanged.
    s.replace(QChar(0x00E0), QStringLiteral("\\85"));   // à
    s.replace(QChar(0x00E8), QStringLiteral("\\8A"));   // è
    s.replace(QChar(0x00EC), QStringLiteral("\\8D"));   // ì
    s.replace(QChar(0x00F9), QStringLiteral("\\97"));   // ù
    s.replace(QChar(0x00F2), QStringLiteral("\\95"));   // ò
    s.replace(QChar(0x00E9), QStringLiteral("\\82"));   // é
    s.replace(QChar(0x00B4), QLatin1Char('\''));        // ´
    s.replace(QChar(0x2019), QLatin1Char('\''));        // ’
    return s;
}

QString TStampaTermica::TitoloLavoro()
{
    return QStringLiteral("Stampa termica");
}

bool TStampaTermica::Stampa(QString& errore)
{
    return StampaTesto(Testo, errore);
}

bool TStampaTermica::StampaTesto(const QString& testo, QString& errore)
{
    errore.clear();
    try {
        // The converted copy is what goes to both printer and clipboard; the caller's text stays
        // as it was.
        const QString daInviare = ConvertiCaratteri ? Converti(testo) : testo;
        QString stampante;
        // A named printer that is not found ends the call. There is no fall back to the default,
        // which could put the label on the wrong printer.
        if (!Stampante.isEmpty()) {
            // A device text "name,driver,device" names the printer first.
            stampante = pp::findPrinter(Stampante.section(QLatin1Char(','), 0, 0).trimmed());
            if (stampante.isEmpty()) {
                errore = QStringLiteral("Non trovata tra le stampanti di sistema");
                return false;
            }
        } else {
            stampante = pp::defaultPrinter();
            if (stampante.isEmpty()) {
                errore = QStringLiteral("Nessuna stampante predefinita");
                return false;
            }
        }
        if (!pp::isRawCapable(stampante)) {
            errore = TestoSenzaScript;
            return false;
        }
        QString motivo;
        // A result of 0 means failure; the reason given by the call, if there is one, takes
        // precedence over the general text.
        if (pp::sendRawJob(stampante, TitoloLavoro(), daInviare.toUtf8(), &motivo) == 0) {
            errore = motivo.isEmpty() ? QStringLiteral("Impossibile concludere il processo di stampa")
                                      : motivo;
            return false;
        }
        // Reached only after the job was sent, so a failed print leaves the clipboard alone.
        if (CopiaSuClipboard) {
            if (QClipboard* c = QGuiApplication::clipboard()) c->setText(daInviare);
        }
        return true;
    } catch (const std::exception& e) {
        // Both handlers go on to the final return false, so callers need no try block of their
        // own.
        errore = QString::fromUtf8(e.what());
    } catch (...) {
        errore = QStringLiteral("Errore di stampa");
    }
    return false;
}

// ---- TStampaTermica2024 -----------------------------------------------------

TStampaTermica2024::TStampaTermica2024(QObject* owner)
    : QObject(owner), stampante_(std::make_unique<pp::RawPrinterConnection>())
{
}

TStampaTermica2024::~TStampaTermica2024()
{
    // Closes a printer left open before the connection object is destroyed.
    ChiudiStampante();
}

QString TStampaTermica2024::NomeStampante() const
{
    return aperta_ ? stampante_->printer() : QString();
}

void TStampaTermica2024::ApriStampante(const QString& nome)
{
    // The old printer is closed before the new name is looked up, so after any failure below no
    // printer is open, not even the former one.
    ChiudiStampante();
    const QString trovata = pp::findPrinter(nome);
    if (trovata.isEmpty()) throw ErroreStampaEtichetta(QStringLiteral("Non trovata tra le stampanti di sistema"));
    if (!pp::isRawCapable(trovata)) throw ErroreStampaEtichetta(QStringLiteral("Non supporta l'invio di script"));
    if (!stampante_->open(trovata))
        throw ErroreStampaEtichetta(QStringLiteral("Non raggiungibile dallo spooler di stampa"));
    aperta_ = true;
}

void TStampaTermica2024::ChiudiStampante()
{
    // The flag makes repeated calls harmless: the connection is closed once for each successful
    // open.
    if (aperta_) stampante_->close();
    aperta_ = false;
}

void TStampaTermica2024::StampaTesto(const QString& testo)
{
    const QString nome = QStringLiteral("Stampa ZPL");
    // The flag is tested first, so no job is asked of a closed connection; both cases raise the
    // same text.
    if (!aperta_ || stampante_->createJob(nome) == 0)
        throw ErroreStampaEtichetta(QStringLiteral("Processo di stampa rifiutato dallo spooler di stampa"));
    // From here on the job is ended (cancelled) also when a step fails.
    if (!stampante_->startDocument(nome)) {
        stampante_->cancelJob();
        throw ErroreStampaEtichetta(QStringLiteral("Processo di stampa non avviato dallo spooler di stampa"));
    }
    // A write the spooler does not take leaves the job incomplete: it is
    // cancelled, never reported as printed.
    if (!stampante_->write(testo.toUtf8()) || !stampante_->finishDocument()) {
        stampante_->cancelJob();
        throw ErroreStampaEtichetta(QStringLiteral("Impossibile concludere il processo di stampa"));
    }
}

void TStampaTermica2024::StampaCopie(const QString& testo, int copie)
{
    // Each copy is a job of its own. If the third of five is refused, two have already been sent
    // and the last two are not tried.
    for (int i = 0; i < copie; ++i) StampaTesto(testo);
}

// ---- Default printer --------------------------------------------------------

QString DescrittoreStampante(const pp::PrinterInfo& info)
{
    return info.name + QLatin1Char(',') + info.makeAndModel + QLatin1Char(',') + info.deviceUri;
}

bool DescrittoriStampanti(QStringList& descrittori)
{
    descrittori.clear();
    QString errore;
    // The error text tells a failed query from an empty system: with no printers installed the
    // result is true and the list empty.
    const QStringList nomi = pp::printers(&errore);
    if (!errore.isEmpty()) return false;
    // A printer whose details cannot be read is left out, so positions in the list may differ from
    // those in the system's own.
    for (const QString& nome : nomi)
        if (const auto info = pp::printerInfo(nome)) descrittori << DescrittoreStampante(*info);
    return true;
}

int IndiceStampante(const QStringList& descrittori, const QString& scelta)
{
    const QString nome = scelta.section(QLatin1Char(','), 0, 0).trimmed();
    if (nome.isEmpty()) return -1;
    // The whole descriptor is tried on all entries before the name alone. A saved choice whose
    // driver or device has since changed is thus still found by its name in the second pass.
    for (int i = 0; i < descrittori.size(); ++i)
        if (descrittori[i].compare(scelta.trimmed(), Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < descrittori.size(); ++i)
        if (descrittori[i].section(QLatin1Char(','), 0, 0).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString LeggiStampantePredefinita()
{
    const QString nome = pp::defaultPrinter();
    // The first field is empty, so ImpostaStampantePredefinita refuses this text and
    // StampantePassthrough takes it as the default printer.
    if (nome.isEmpty()) return QStringLiteral(",,,");
    QString device = nome;
    if (const auto info = pp::printerInfo(nome))
        device = DescrittoreStampante(*info);
    else
        device += QStringLiteral(",,");
    return device.left(kLunghezzaDevice);
}

bool ImpostaStampantePredefinita(const QString& device)
{
    if (device.size() > kLunghezzaDevice) return false;
    const QString nome = device.section(QLatin1Char(','), 0, 0).trimmed();
    if (nome.isEmpty()) return false;
    return pp::setDefaultPrinter(nome);
}

bool StampantePredefinitaPassthrough()
{
    const QString nome = pp::defaultPrinter();
    return !nome.isEmpty() && pp::isRawCapable(nome);
}

bool StampantePassthrough(const QString& stampante)
{
    const QString nome = stampante.section(QLatin1Char(','), 0, 0).trimmed();
    if (nome.isEmpty()) return StampantePredefinitaPassthrough();
    // The installed spelling is what gets passed on, whatever the case used by the caller; an
    // unknown name gives false.
    for (const QString& n : pp::printers())
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return pp::isRawCapable(n);
    return false;
}

// ---- Template path ------------------------------------------------------

namespace {

// The entry of `folder` named `name` without regard to case; `name` itself
// when none matches.
QString voceSenzaMaiuscole(const QString& folder, const QString& name)
{
    const QStringList voci = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // An exact match wins, which matters where a folder holds both "a.txt" and "A.TXT".
    if (voci.contains(name)) return name;
    for (const QString& v : voci)
        if (v.compare(name, Qt::CaseInsensitive) == 0) return v;
    return name;
}

} // namespace

QString PercorsoModelloEtichetta(const QString& nomeFile)
{
    return PercorsoModelloEtichettaIn(plat::programFolder(), nomeFile);
}

QString PercorsoModelloEtichettaIn(const QString& cartellaBase, const QString& nomeFile)
{
    QString base = cartellaBase.isEmpty() ? plat::programFolder() : cartellaBase;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    const QString cartella = base + voceSenzaMaiuscole(base, QStringLiteral("Report"));
    // "Report\ETICHETTA.TXT" becomes "Report/ETICHETTA.TXT" and then "ETICHETTA.TXT"; the folder
    // found above is put back in front.
    QString nome = nomeFile;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1);   // a bare file name: nothing outside the folder
    // The file need not exist: its path is returned all the same, and CaricaModello then gives
    // false.
    return cartella + QLatin1Char('/') + voceSenzaMaiuscole(cartella, nome);
}
