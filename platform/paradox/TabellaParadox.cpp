#include "platform/paradox/TabellaParadox.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
extern "C" {
#include <paradox.h>
}

#include <cstring>
#include <mutex>

namespace plat {

namespace {

void avvia()
{
    static std::once_flag una;
    std::call_once(una, [] { PX_boot(); });
}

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

struct Documento {
    pxdoc_t* doc = nullptr;
    bool aperto = false;
    Documento() { doc = PX_new(); }
    ~Documento()
    {
        if (!doc) return;
        if (aperto) PX_close(doc);
        PX_delete(doc);
    }
};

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
    d.aperto = true;
    const int nCampi = PX_get_num_fields(d.doc);
    const int nRighe = PX_get_num_records(d.doc);
    pxfield_t* campi = PX_get_fields(d.doc);
    if (nCampi <= 0 || !campi) {
        errore = QStringLiteral("Struttura non leggibile: ") + file;
        return false;
    }
    int lunghezza = 0;
    for (int i = 0; i < nCampi; ++i) lunghezza += campi[i].px_flen;
    std::vector<char> dati(size_t(lunghezza) + 1);
    righe.reserve(size_t(nRighe));
    for (int r = 0; r < nRighe; ++r) {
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
            switch (c.px_ftype) {
            case pxfAlpha: {
                char* t = nullptr;
                if (PX_get_data_alpha(d.doc, p, c.px_flen, &t) > 0 && t) {
                    v = daCodepage(t);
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
            default: break;
            }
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
        desc[i].px_fname = static_cast<char*>(d.doc->malloc(d.doc, size_t(n.size()) + 1, "nome"));
        std::memcpy(desc[i].px_fname, n.constData(), size_t(n.size()) + 1);
        desc[i].px_fdc = 0;
        switch (campi[i].tipo) {
        case 'N': desc[i].px_ftype = pxfNumber, desc[i].px_flen = 8; break;
        case 'I': desc[i].px_ftype = pxfLong, desc[i].px_flen = 4; break;
        default: desc[i].px_ftype = pxfAlpha, desc[i].px_flen = campi[i].lunghezza; break;
        }
        lunghezza += desc[i].px_flen;
    }
    QFile::remove(file);
    if (PX_create_file(d.doc, desc, int(campi.size()), QFile::encodeName(file).constData(), pxfFileTypNonIndexDB) < 0) {
        errore = QStringLiteral("Impossibile creare ") + file;
        return false;
    }
    d.aperto = true;
    PX_set_parameter(d.doc, "codepage", "1252");
    std::vector<char> dati(size_t(lunghezza) + 1);
    for (const RecordParadox& r : righe) {
        std::fill(dati.begin(), dati.end(), 0);
        int pos = 0;
        for (size_t i = 0; i < campi.size(); ++i) {
            char* p = dati.data() + pos;
            const auto it = r.find(campi[i].nome);
            const bool nullo = it == r.end() || it->second.isNull();
            if (!nullo) {
                switch (desc[i].px_ftype) {
                case pxfNumber: PX_put_data_double(d.doc, p, desc[i].px_flen, it->second.toDouble()); break;
                case pxfLong: PX_put_data_long(d.doc, p, desc[i].px_flen, it->second.toInt()); break;
                default: {
                    QByteArray t = aCodepage(it->second.toString()).left(desc[i].px_flen);
                    PX_put_data_alpha(d.doc, p, desc[i].px_flen, t.data());
                    break;
                }
                }
            }
            pos += desc[i].px_flen;
        }
        if (PX_put_record(d.doc, dati.data()) < 0) {
            errore = QStringLiteral("Impossibile scrivere in ") + file;
            return false;
        }
    }
    return true;
}

} // namespace plat
