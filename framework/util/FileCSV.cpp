#include "framework/util/FileCSV.h"

#include "framework/util/ErroreIO.h"
#include "framework/util/TestoFTE.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/file.h>

// ---- TFileCSV -------------------------------------------------------------

TFileCSV::TFileCSV() = default;

TFileCSV::~TFileCSV()
{
    riga_.clear();
    TFileCSV::Chiudi();
}

void TFileCSV::Chiudi()
{
    if (file_) {
        file_->close();  // closing the descriptor releases its lock
        file_.reset();
    }
}

// ---- TFileCSVRead ---------------------------------------------------------

namespace {

// Appends to `campi` the fields of `dati` that end with `separatore`, each
// decoded with its separator by `decoder` (a separator of one byte never
// occurs inside a UTF-8 character, and leaves the decoder with no sequence
// begun). Returns the position after the last separator.
qsizetype aggiungiCampi(QStringDecoder& decoder, QByteArrayView dati, char separatore, QStringList& campi)
{
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < dati.size(); ++i) {
        if (dati.at(i) == separatore) {
            QString campo = decoder(dati.sliced(inizio, i + 1 - inizio));
            campo.chop(1);
            campi.append(std::move(campo));
            inizio = i + 1;
        }
    }
    return inizio;
}

} // namespace

TFileCSVRead::TFileCSVRead() = default;

TFileCSVRead::~TFileCSVRead() { TFileCSVRead::Chiudi(); }

void TFileCSVRead::Chiudi()
{
    TFileCSV::Chiudi();
    righePronte_.clear();
    incompleta_.clear();
    campiIniziati_.clear();
    decoderIniziato_ = QStringDecoder();
    finito_ = false;
}

bool TFileCSVRead::campiDecodificatiLeggendo() const
{
    return Codifica == QStringConverter::Utf8 && Separatore.unicode() < 0x80 && Separatore != QLatin1Char('\r') &&
           Separatore != QLatin1Char('\n') && !Windows1252SeNonUtf8;
}

void TFileCSVRead::Apri()
{
    Chiudi();
    riga_.clear();
    Fine = true;
    NumeroRiga = 0;
    const QFileInfo fi(NomeFile);
    if (NomeFile.isEmpty() || !fi.exists() || fi.isDir()) throw ErroreIO(QStringLiteral("File non trovato"));
    auto f = std::make_unique<QFile>(NomeFile);
    if (!f->open(QIODevice::ReadOnly))
        throw ErroreIO(QStringLiteral("Impossibile aprire il file ") + NomeFile);
    // Others may read the file meanwhile, not write it.
    if (::flock(f->handle(), LOCK_SH | LOCK_NB) != 0)
        throw ErroreIO(QStringLiteral("Impossibile aprire il file ") + NomeFile);
    file_ = std::move(f);
    Successiva();
}

void TFileCSVRead::leggiAncora()
{
    QByteArray blocco = file_->read(DimensioneBuffer);
    if (blocco.isEmpty()) {
        // End of the file: the last line is complete even without a break.
        finito_ = true;
        if (!incompleta_.isEmpty() || !campiIniziati_.isEmpty()) {
            if (incompleta_.endsWith('\r')) incompleta_.chop(1);
            righePronte_.append(incompleta_);
            incompleta_.clear();
        }
        return;
    }
    // The chunk is appended to the pending incomplete line and only the new
    // bytes are scanned (from the pending final CR, when there is one), so a
    // line of any length is read in time linear in its length.
    const qsizetype giaLetti = incompleta_.size();
    qsizetype i = giaLetti > 0 && incompleta_.endsWith('\r') ? giaLetti - 1 : giaLetti;
    incompleta_.append(blocco);
    const QByteArray& dati = incompleta_;
    qsizetype inizio = 0;
    qsizetype n = dati.size();
    // The line [inizio, fine) is complete; the next one starts at `dopo`.
    // A long line that began in an earlier chunk is handed out as the
    // pending buffer itself, the few bytes after it moved to a new one, so
    // that it is not copied whole once more; the scan goes on there.
    auto completa = [&](qsizetype fine, qsizetype dopo) {
        if (inizio == 0 && fine > DimensioneBuffer) {
            QByteArray resto = incompleta_.sliced(dopo);
            incompleta_.truncate(fine);
            righePronte_.append(std::move(incompleta_));
            incompleta_ = std::move(resto);
            n = incompleta_.size();
            return qsizetype(-1);
        }
        righePronte_.append(dati.mid(inizio, fine - inizio));
        inizio = dopo;
        return dopo - 1;
    };
    for (; i < n; ++i) {
        const char c = dati.at(i);
        if (c == '\n') {
            i = completa(i, i + 1);
        } else if (c == '\r') {
            if (i + 1 == n) {
                // A CR at the end of the chunk may be the first half of a
                // CR LF: the line waits for the next chunk, CR included.
                break;
            }
            i = completa(i, dati.at(i + 1) == '\n' ? i + 2 : i + 1);
        }
    }
    // A line cut by the end of the chunk (a final CR included) waits for
    // the next chunk or for the end of the file; without a break in this
    // chunk it stays where it is, uncopied.
    if (inizio > 0) incompleta_ = incompleta_.mid(inizio);
    // A line that goes on past a whole chunk has its complete fields
    // decoded now and their bytes dropped, so that a long line is never
    // held whole as bytes beside its fields. Only when it is the one line
    // pending: the fields begun then belong to the next line handed out.
    if (righePronte_.isEmpty() && incompleta_.size() > DimensioneBuffer && campiDecodificatiLeggendo()) {
        // The line's one decoder, as the whole line's decoding has it: a
        // byte-order mark is dropped at the line's start only.
        const bool prime = campiIniziati_.isEmpty();
        if (prime) decoderIniziato_ = QStringDecoder(Codifica);
        const qsizetype dopo =
            aggiungiCampi(decoderIniziato_, incompleta_, char(Separatore.unicode()), campiIniziati_);
        if (dopo > 0) incompleta_ = incompleta_.sliced(dopo);
        // The line's fields are made room for once, as many as the rest of
        // the file holds at this chunk's rate and an eighth more (up to a
        // bound): grown by doubling, the list would leave behind it copies
        // of itself that take as much memory again, all of it faulted in
        // afresh. Room never filled is never faulted in.
        if (prime && dopo > 0) {
            const qsizetype resto = std::max<qsizetype>(0, file_->size() - file_->pos());
            const double stima = double(campiIniziati_.size()) * (1.0 + double(resto) / double(dopo)) * 1.125;
            campiIniziati_.reserve(qsizetype(std::min(stima, double(MassimoCampiPrevisti))));
        }
    }
}

void TFileCSVRead::Successiva()
{
    riga_.clear();
    if (!file_) {
        Fine = true;
        return;
    }
    while (righePronte_.isEmpty() && !finito_) leggiAncora();
    if (righePronte_.isEmpty()) {
        Fine = true;
        return;
    }
    const QByteArray byte = righePronte_.takeFirst();
    Fine = false;
    ++NumeroRiga;
    // Each separator ends a field (empty ones included); what follows the
    // last separator is a field only when it is not empty.
    auto campi = [this](const QString& linea) {
        qsizetype inizio = 0;
        for (qsizetype i = 0; i < linea.length(); ++i) {
            if (linea.at(i) == Separatore) {
                riga_.append(linea.mid(inizio, i - inizio));
                inizio = i + 1;
            }
        }
        if (inizio < linea.length()) riga_.append(linea.mid(inizio));
    };
    auto decoder = campiIniziati_.isEmpty() ? QStringDecoder(Codifica) : std::move(decoderIniziato_);
    if (Codifica == QStringConverter::Utf8 && Separatore.unicode() < 0x80) {
        // The fields are cut from the bytes and each decoded with its
        // separator, as the whole line's decoding gives them, without the
        // whole line decoded first (a long line is read in time and memory
        // linear in its length, not twice over); a long line's first
        // fields were decoded as it was read.
        const char separatore = char(Separatore.unicode());
        const QByteArrayView dati(byte);
        riga_ = std::move(campiIniziati_);
        campiIniziati_.clear();
        const qsizetype inizio = aggiungiCampi(decoder, dati, separatore, riga_);
        if (inizio < dati.size()) {
            QString campo = decoder(dati.sliced(inizio));
            if (!campo.isEmpty()) riga_.append(std::move(campo));
        }
        if (!Windows1252SeNonUtf8 || !decoder.hasError()) return;
        riga_.clear();
        campi(TestoDaWindows1252(byte));
        return;
    }
    campi(decoder(byte));
}

QString TFileCSVRead::Campo(int indice) const
{
    if (indice < 0 || indice >= riga_.size()) return QString();
    return riga_.at(indice);
}

// ---- TFileCSVWrite --------------------------------------------------------

TFileCSVWrite::TFileCSVWrite() = default;

TFileCSVWrite::~TFileCSVWrite() = default;

void TFileCSVWrite::Apri(bool sovrascrivi)
{
    Chiudi();
    NumeroRighe = 0;
    auto f = std::make_unique<QFile>(NomeFile);
    const bool nuovo = sovrascrivi || !QFileInfo::exists(NomeFile);
    // Opened without truncation first: the file is emptied only once this
    // writer holds it alone.
    const QIODevice::OpenMode modo = QIODevice::ReadWrite;
    if (NomeFile.isEmpty() || !f->open(modo))
        throw ErroreIO(QStringLiteral("Impossibile aprire il file ") + NomeFile);
    if (::flock(f->handle(), LOCK_EX | LOCK_NB) != 0)
        throw ErroreIO(QStringLiteral("Impossibile aprire il file ") + NomeFile);
    if (nuovo) {
        if (!f->resize(0)) throw ErroreIO(QStringLiteral("Impossibile svuotare il file ") + NomeFile);
    }
    if (!f->seek(f->size())) throw ErroreIO(QStringLiteral("Impossibile scrivere il file ") + NomeFile);
    file_ = std::move(f);
}

void TFileCSVWrite::ImpostaCampo(int indice, const QString& valore)
{
    if (indice < 0) return;
    QString v = valore;
    v.replace(Separatore, SostitutoSeparatore);
    v.replace(QLatin1String("\r\n"), SostitutoACapo);
    v.replace(QLatin1Char('\n'), SostitutoACapo);
    v.replace(QLatin1Char('\r'), SostitutoACapo);
    while (riga_.size() <= indice) riga_.append(QString());
    riga_[indice] = v;
}

void TFileCSVWrite::SvuotaRiga() { riga_.clear(); }

void TFileCSVWrite::ScriviRiga()
{
    if (!file_) throw ErroreIO(QStringLiteral("File non aperto: ") + NomeFile);
    const QString riga = riga_.join(Separatore) + QStringLiteral("\r\n");
    auto encoder = QStringEncoder(Codifica);
    const QByteArray byte = Windows1252 ? CodificaWindows1252(riga) : QByteArray(encoder(riga));
    if (file_->write(byte) != byte.size())
        throw ErroreIO(QStringLiteral("Errore di scrittura del file ") + NomeFile);
    if (!file_->flush()) throw ErroreIO(QStringLiteral("Errore di scrittura del file ") + NomeFile);
    ++NumeroRighe;
}
