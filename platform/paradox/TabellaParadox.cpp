/*
 * Reads and writes Paradox tables through pxlib, turning each record into a map from field name to
 * QVariant. A record is one packed buffer, so the readers and writers here walk the field list and
 * move an offset on by each field's length. Appending builds a whole new file beside the old one,
 * which a rename then puts in place. The functions take no lock themselves: a caller that appends
 * holds a BloccoTabellaParadox from before the table is read until after the rename.
 */
#include "platform/paradox/TabellaParadox.h"

#include <QDate>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
extern "C" {
#include <paradox.h>
}

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {

// pxlib is started once per process, even when threads arrive together. Each function that makes a
// Documento calls this first.
void avvia()
{
    static std::once_flag una;
    std::call_once(una, [] { PX_boot(); });
}

// Latin-1 stands in when Qt offers no Windows-1252 converter. The two differ only in bytes 0x80 to
// 0x9F, so accented letters still come out right while a euro sign (0x80) does not.
QString daCodepage(const char* t)
{
    QStringDecoder d("Windows-1252");
    return d.isValid() ? d(QByteArray(t)) : QString::fromLatin1(t);
}

QByteArray aCodepage(const QString& t)
{
    QStringEncoder e("Windows-1252");
    return e.isValid() ? QByteArray(e(t)) : t.toLatin1();
}

// Owns a pxlib document and frees it on every way out of a function. The code that opens or
// creates the file must set aperto afterwards, or the destructor deletes the document without
// closing it.
struct Documento {
    pxdoc_t* doc = nullptr;
    bool aperto = false;
    Documento() { doc = PX_new(); }
    ~Documento()
    {
        // PX_new may have given no document.
        if (!doc) return;
        if (aperto) PX_close(doc);
        PX_delete(doc);
    }
};

// Paradox counts dates in days from 1 January of year 1 (day 1).
constexpr qint64 kScartoGiuliano = 1721425;

// Short, long and autoincrement all become 'I', so the letter does not tell the width;
// leggiCampiParadox passes that on in lunghezza.
char tipoCampo(const pxfield_t& c)
{
    switch (c.px_ftype) {
    case pxfAlpha: return 'A';
    case pxfDate: return 'D';
    case pxfShort:
    case pxfLong:
    case pxfAutoInc: return 'I';
    case pxfNumber:
    case pxfCurrency: return 'N';
    default: return '?';
    }
}

// Writes one value into its field's bytes of a record buffer; false for a
// field of a type this layer does not write.
bool scriviValore(pxdoc_t* doc, char* p, const pxfield_t& c, const QVariant& v)
{
    // The buffer must hold zero bytes on entry, since an empty value is left by writing nothing. A
    // value that QVariant cannot convert to a number is stored as 0.
    switch (c.px_ftype) {
    case pxfNumber:
    case pxfCurrency: PX_put_data_double(doc, p, c.px_flen, v.toDouble()); return true;
    case pxfLong:
    case pxfAutoInc: PX_put_data_long(doc, p, c.px_flen, v.toInt()); return true;
    case pxfShort: PX_put_data_short(doc, p, c.px_flen, short(v.toInt())); return true;
    case pxfDate: {
        const QDate d = v.toDate();
        // An invalid date counts as written and leaves the field empty.
        if (!d.isValid()) return true;
        // 1 January 2000 is Julian day 2451545, which is stored as 2451545 - 1721425 = 730120. The
        // reader adds the same offset back.
        PX_put_data_long(doc, p, c.px_flen, int(d.toJulianDay() - kScartoGiuliano));
        return true;
    }
    case pxfAlpha: {
        // A text longer than the field is cut. The code page has one byte per character, so the
        // cut cannot split one.
        QByteArray t = aCodepage(v.toString()).left(c.px_flen);
        PX_put_data_alpha(doc, p, c.px_flen, t.data());
        return true;
    }
    default: return false;
    }
}

} // namespace

bool leggiTabellaParadox(const QString& file, std::vector<RecordParadox>& righe, QString& errore)
{
    righe.clear();
    avvia();
    if (!QFile::exists(file)) {
        errore = QStringLiteral("File non trovato: ") + file;
        return false;
    }
    Documento d;
    if (!d.doc) {
        errore = QStringLiteral("Memoria insufficiente");
        return false;
    }
    if (PX_open_file(d.doc, QFile::encodeName(file).constData()) < 0) {
        errore = QStringLiteral("Impossibile aprire ") + file;
        return false;
    }
    // Set only after a successful open, so that the destructor never closes a file that was not
    // opened.
    d.aperto = true;
    const int nCampi = PX_get_num_fields(d.doc);
    const int nRighe = PX_get_num_records(d.doc);
    pxfield_t* campi = PX_get_fields(d.doc);
    if (nCampi <= 0 || !campi) {
        errore = QStringLiteral("Struttura non leggibile: ") + file;
        return false;
    }
    int lunghezza = 0;
    // Fields lie one after the other without gaps. Lengths 10, 4 and 8 give a record of 22 bytes
    // with fields at offsets 0, 10 and 14.
    for (int i = 0; i < nCampi; ++i) lunghezza += campi[i].px_flen;
    std::vector<char> dati(size_t(lunghezza) + 1);
    righe.reserve(size_t(nRighe));
    for (int r = 0; r < nRighe; ++r) {
        // After a failure here righe still holds the records read before this one, so the caller
        // must go by the result and not by the size of the list.
        if (!PX_get_record(d.doc, r, dati.data())) {
            errore = QStringLiteral("Record %1 non leggibile: ").arg(r) + file;
            return false;
        }
        RecordParadox rec;
        int pos = 0;
        for (int i = 0; i < nCampi; ++i) {
            const pxfield_t& c = campi[i];
            char* p = dati.data() + pos;
            const QString nome = daCodepage(c.px_fname);
            QVariant v;
            // An empty field is all zero bytes, whatever its type.
            bool vuoto = true;
            for (int k = 0; k < c.px_flen && vuoto; ++k) vuoto = p[k] == 0;
            // Type 0 matches no case, so an empty field leaves v null. A stored zero is not taken
            // for an empty field, because the format flips the sign bit: the long value 0 is kept
            // as 80 00 00 00.
            switch (vuoto ? 0 : c.px_ftype) {
            case pxfAlpha: {
                char* t = nullptr;
                if (PX_get_data_alpha(d.doc, p, c.px_flen, &t) > 0 && t) {
                    v = daCodepage(t);
                    // The text was allocated by the document, so it goes back through the
                    // document's own free once it has been converted.
                    d.doc->free(d.doc, t);
                }
                break;
            }
            case pxfShort: {
                short int n = 0;
                if (PX_get_data_short(d.doc, p, c.px_flen, &n) > 0) v = int(n);
                break;
            }
            case pxfLong:
            case 0x16: {   // autoincrement
                long n = 0;
                if (PX_get_data_long(d.doc, p, c.px_flen, &n) > 0) v = qint64(n);
                break;
            }
            case pxfNumber:
            case 0x05: {   // currency
                double n = 0;
                if (PX_get_data_double(d.doc, p, c.px_flen, &n) > 0) v = n;
                break;
            }
            case pxfDate: {
                long n = 0;
                // Day 0 is an empty date.
                if (PX_get_data_long(d.doc, p, c.px_flen, &n) > 0 && n > 0)
                    v = QDate::fromJulianDay(qint64(n) + kScartoGiuliano);
                break;
            }
            default: break;
            }
            // Null values are stored too, also for field types not handled above. Every field name
            // is therefore present in the record, and callers tell an empty field by isNull().
            rec[nome] = v;
            pos += c.px_flen;
        }
        righe.push_back(std::move(rec));
    }
    return true;
}

bool scriviTabellaParadox(const QString& file, const std::vector<CampoParadox>& campi,
                          const std::vector<RecordParadox>& righe, QString& errore)
{
    avvia();
    Documento d;
    // pxlib keeps the names it is given and frees them with the document.
    auto* desc = static_cast<pxfield_t*>(d.doc->malloc(d.doc, sizeof(pxfield_t) * campi.size(), "campi"));
    int lunghezza = 0;
    for (size_t i = 0; i < campi.size(); ++i) {
        const QByteArray n = aCodepage(campi[i].nome);
        // The extra byte takes the closing zero that QByteArray keeps after its data.
        desc[i].px_fname = static_cast<char*>(d.doc->malloc(d.doc, size_t(n.size()) + 1, "nome"));
        std::memcpy(desc[i].px_fname, n.constData(), size_t(n.size()) + 1);
        desc[i].px_fdc = 0;
        switch (campi[i].tipo) {
        case 'N': desc[i].px_ftype = pxfNumber, desc[i].px_flen = 8; break;
        case 'I': desc[i].px_ftype = pxfLong, desc[i].px_flen = 4; break;
        case 'D': desc[i].px_ftype = pxfDate, desc[i].px_flen = 4; break;
        // Any other letter makes a text field, the only type whose length comes from the caller.
        default: desc[i].px_ftype = pxfAlpha, desc[i].px_flen = campi[i].lunghezza; break;
        }
        lunghezza += desc[i].px_flen;
    }
    // A table already under this name is dropped, so the result holds only the given records.
    QFile::remove(file);
    if (PX_create_file(d.doc, desc, int(campi.size()), QFile::encodeName(file).constData(), pxfFileTypNonIndexDB) < 0) {
        errore = QStringLiteral("Impossibile creare ") + file;
        return false;
    }
    d.aperto = true;
    // Labels the file with the code page that aCodepage uses for its texts.
    PX_set_parameter(d.doc, "codepage", "1252");
    std::vector<char> dati(size_t(lunghezza) + 1);
    for (const RecordParadox& r : righe) {
        // Clearing the buffer for each record makes absent and null values empty, and keeps bytes
        // of the previous record out of this one.
        std::fill(dati.begin(), dati.end(), 0);
        int pos = 0;
        for (size_t i = 0; i < campi.size(); ++i) {
            char* p = dati.data() + pos;
            const auto it = r.find(campi[i].nome);
            const bool nullo = it == r.end() || it->second.isNull();
            // The result needs no check: the four field types chosen above are all ones that
            // scriviValore writes.
            if (!nullo) scriviValore(d.doc, p, desc[i], it->second);
            pos += desc[i].px_flen;
        }
        if (PX_put_record(d.doc, dati.data()) < 0) {
            errore = QStringLiteral("Impossibile scrivere in ") + file;
            return false;
        }
    }
    return true;
}

bool leggiCampiParadox(const QString& file, std::vector<CampoParadox>& campi, QString& errore)
{
    campi.clear();
    avvia();
    Documento d;
    if (!QFile::exists(file) || PX_open_file(d.doc, QFile::encodeName(file).constData()) < 0) {
        errore = QStringLiteral("Impossibile aprire ") + file;
        return false;
    }
    d.aperto = true;
    const int n = PX_get_num_fields(d.doc);
    pxfield_t* c = PX_get_fields(d.doc);
    if (n <= 0 || !c) {
        errore = QStringLiteral("Struttura non leggibile: ") + file;
        return false;
    }
    for (int i = 0; i < n; ++i) campi.push_back(CampoParadox{daCodepage(c[i].px_fname), tipoCampo(c[i]), c[i].px_flen});
    return true;
}

// Works in three steps: check the names in nuove against the table, copy the old records as raw
// bytes, then encode the new ones after them. The source is only read, and the new file takes its
// place later through sostituisciTabellaParadox.
bool scriviTabellaAccodata(const QString& file, const std::vector<RecordParadox>& nuove, const QString& fileNuovo,
                           QString& errore)
{
    avvia();
    Documento origine;
    if (!QFile::exists(file) || PX_open_file(origine.doc, QFile::encodeName(file).constData()) < 0) {
        errore = QStringLiteral("Impossibile aprire ") + file;
        return false;
    }
    origine.aperto = true;
    const int nCampi = PX_get_num_fields(origine.doc);
    const int nRighe = PX_get_num_records(origine.doc);
    pxfield_t* campi = PX_get_fields(origine.doc);
    if (nCampi <= 0 || !campi || nRighe < 0) {
        errore = QStringLiteral("Struttura non leggibile: ") + file;
        return false;
    }
    // Names are compared after decoding, in the same form as leggiTabellaParadox returns them. The
    // match is exact, including upper and lower case.
    std::set<QString> nomi;
    for (int i = 0; i < nCampi; ++i) nomi.insert(daCodepage(campi[i].px_fname));
    for (const RecordParadox& r : nuove)
        for (const auto& [nome, valore] : r)
            if (!nomi.count(nome)) {
                errore = QStringLiteral("Campo \"%1\" non presente in ").arg(nome) + file;
                return false;
            }

    Documento nuovo;
    auto* desc = static_cast<pxfield_t*>(nuovo.doc->malloc(nuovo.doc, sizeof(pxfield_t) * size_t(nCampi), "campi"));
    int lunghezza = 0;
    for (int i = 0; i < nCampi; ++i) {
        // The plain copy brings over type and length, but also the source's name pointer. That
        // must be replaced at once by a copy of its own, because each document frees its names and
        // two would free the same one.
        desc[i] = campi[i];
        const size_t l = std::strlen(campi[i].px_fname);
        desc[i].px_fname = static_cast<char*>(nuovo.doc->malloc(nuovo.doc, l + 1, "nome"));
        std::memcpy(desc[i].px_fname, campi[i].px_fname, l + 1);
        lunghezza += campi[i].px_flen;
    }
    QFile::remove(fileNuovo);
    // Shared way out once work on fileNuovo has begun. It closes the document before removing the
    // file, and clears aperto so that the destructor does not close it again.
    auto fallito = [&](const QString& testo) {
        errore = testo;
        if (nuovo.aperto) PX_close(nuovo.doc);
        nuovo.aperto = false;
        QFile::remove(fileNuovo);
        return false;
    };
    if (PX_create_file(nuovo.doc, desc, nCampi, QFile::encodeName(fileNuovo).constData(), pxfFileTypNonIndexDB) < 0)
        return fallito(QStringLiteral("Impossibile creare ") + fileNuovo);
    nuovo.aperto = true;
    // The copy keeps the code page number of the source; a header that is absent or holds none
    // gives 1252.
    const int codepage = origine.doc->px_head ? origine.doc->px_head->px_doscodepage : 0;
    PX_set_parameter(nuovo.doc, "codepage", QByteArray::number(codepage > 0 ? codepage : 1252).constData());
    std::vector<char> dati(size_t(lunghezza) + 1);
    for (int r = 0; r < nRighe; ++r) {
        // The bytes go across without being decoded, so fields of types that this layer cannot
        // write are preserved in the old records.
        if (!PX_get_record(origine.doc, r, dati.data()))
            return fallito(QStringLiteral("Record %1 non leggibile: ").arg(r) + file);
        if (PX_put_record(nuovo.doc, dati.data()) < 0) return fallito(QStringLiteral("Impossibile scrivere in ") + fileNuovo);
    }
    for (const RecordParadox& r : nuove) {
        std::fill(dati.begin(), dati.end(), 0);
        int pos = 0;
        for (int i = 0; i < nCampi; ++i) {
            const auto it = r.find(daCodepage(desc[i].px_fname));
            // A field of an unwritable type stops the append only when the record gives it a
            // value; absent or null, it stays empty.
            if (it != r.end() && !it->second.isNull() && !scriviValore(nuovo.doc, dati.data() + pos, desc[i], it->second))
                return fallito(QStringLiteral("Tipo del campo \"%1\" non scrivibile in ").arg(it->first) + file);
            pos += desc[i].px_flen;
        }
        if (PX_put_record(nuovo.doc, dati.data()) < 0) return fallito(QStringLiteral("Impossibile scrivere in ") + fileNuovo);
    }
    PX_close(nuovo.doc);
    // The destructor then only deletes the document.
    nuovo.aperto = false;
    return true;
}

// The rename swaps the name in one step: another program opening the table gets either the old
// file or the new one whole. It works only within one file system, so fileNuovo belongs beside the
// table.
bool sostituisciTabellaParadox(const QString& fileNuovo, const QString& file, QString& errore)
{
    if (std::rename(QFile::encodeName(fileNuovo).constData(), QFile::encodeName(file).constData()) != 0) {
        errore = QStringLiteral("Impossibile sostituire ") + file + QStringLiteral(": ") +
                 QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// Waits without a time limit, and reports failure through acquisito() and errore() rather than by
// throwing. The hold belongs to this one open of the lock file, so a second object for the same
// table in the same thread would wait for ever.
BloccoTabellaParadox::BloccoTabellaParadox(const QString& file)
{
    const QByteArray nome = QFile::encodeName(file + QStringLiteral(".lck"));
    // O_CLOEXEC keeps a started child program from inheriting the descriptor, which would hold the
    // lock beyond this object's life.
    fd_ = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        errore_ = QStringLiteral("Impossibile bloccare ") + file + QStringLiteral(": ") +
                  QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    int r;
    // A signal can interrupt the wait; only a real error ends the loop without the lock.
    do r = ::flock(fd_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        errore_ = QStringLiteral("Impossibile bloccare ") + file + QStringLiteral(": ") +
                  QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd_);
        // acquisito() goes by the descriptor, so a failed lock must leave -1 here. The destructor
        // then has nothing to release.
        fd_ = -1;
    }
}

// The lock file stays on disk. Were it removed, a waiting process could lock the deleted file
// while another locked a new one, and both would believe they held the table.
BloccoTabellaParadox::~BloccoTabellaParadox()
{
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

} // namespace plat
