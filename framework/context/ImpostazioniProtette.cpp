/*
 * Encodes a setting's text by XOR with a byte stream derived from the setting's name, stores it as
 * Base64 behind a marker, and undoes the same steps on reading.
 */
#include "framework/context/ImpostazioniProtette.h"

#include <QByteArray>
#include <QCryptographicHash>

#include "framework/context/TabXForm.h"

namespace warf {

namespace {

const QLatin1String kPrefisso("{P1}");

// A stream of bytes of the setting's name, so that equal passwords under two
// names do not look alike.
QByteArray flusso(const QString& nome, int n)
{
    QByteArray f;
    QByteArray seme = nome.toUtf8();
    // Every round hashes the previous digest and adds 32 bytes: a 40-byte value takes two rounds
    // and the surplus is cut.
    while (f.size() < n) {
        seme = QCryptographicHash::hash(seme + "warf-tabx", QCryptographicHash::Sha256);
        f += seme;
    }
    return f.left(n);
}

// XOR is its own inverse, so one routine encodes and decodes; a value stored under one name cannot
// be read back under another.
QByteArray mescola(const QString& nome, QByteArray b)
{
    const QByteArray f = flusso(nome, int(b.size()));
    for (qsizetype i = 0; i < b.size(); ++i) b[i] = char(b[i] ^ f[i]);
    return b;
}

} // namespace

QString ProteggiValore(const QString& nome, const QString& chiaro)
{
    if (chiaro.isEmpty()) return QString();
    return kPrefisso + QString::fromLatin1(mescola(nome, chiaro.toUtf8()).toBase64());
}

QString ChiaroValore(const QString& nome, const QString& memorizzato)
{
    if (!memorizzato.startsWith(kPrefisso)) return memorizzato;
    const auto b = QByteArray::fromBase64Encoding(memorizzato.mid(kPrefisso.size()).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // Marked text that is not valid Base64 comes back whole, marker included.
    if (!b) return memorizzato;
    return QString::fromUtf8(mescola(nome, *b));
}

QString ValoreTabXProtetto(TTabXForm* ctx, const QString& nome, bool perUtente)
{
    return ChiaroValore(nome, ctx->ValoreTabX(nome, perUtente));
}

bool SettaValoreTabXProtetto(TTabXForm* ctx, const QString& nome, const QString& chiaro, bool perUtente)
{
    return ctx->SettaValoreTabX(nome, ProteggiValore(nome, chiaro), perUtente);
}

} // namespace warf
