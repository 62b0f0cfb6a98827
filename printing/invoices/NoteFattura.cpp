#include "printing/invoices/NoteFattura.h"

namespace warf {

namespace {
const QString kCausale = QStringLiteral("<XML.CAUSALE: ");
} // namespace

TNoteFattura DividiNoteFattura(const QString& note, int larghezza)
{
    if (larghezza < 1) larghezza = 50;
    TNoteFattura r;
    QString testo = note;
    testo.remove(QLatin1Char('\n'));
    const qsizetype i = testo.indexOf(kCausale, 0, Qt::CaseInsensitive);
    if (i >= 0) {
        const qsizetype da = i + kCausale.size();
        const qsizetype a = testo.indexOf(QLatin1Char('>'), da);
        r.Causale = a < 0 ? testo.mid(da) : testo.mid(da, a - da);
        // Only the tag as written in capitals leaves the notes.
        const QString tag = kCausale + r.Causale + QLatin1Char('>');
        const qsizetype j = testo.indexOf(tag);
        if (j >= 0) testo.remove(j, tag.size());
    }
    if (testo.isEmpty()) return r;
    r.Righe << QString();
    QString riga;
    for (const QChar c : testo) {
        if (c == QLatin1Char('\r')) {
            r.Righe << riga;
            riga.clear();
            continue;
        }
        riga += c;
        if (riga.size() >= larghezza) {
            r.Righe << riga;
            riga.clear();
        }
    }
    if (!riga.isEmpty()) r.Righe << riga;
    return r;
}

int LarghezzaNoteFattura(const QString& formatta, const QString& lunghezzaPers)
{
    if (formatta.trimmed() != QLatin1String("PERS") || lunghezzaPers.trimmed().isEmpty()) return 50;
    bool ok = false;
    const int n = lunghezzaPers.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 50;
}

std::pair<QString, QString> DividiConsegnaOraria(const QString& descrizione)
{
    const qsizetype i = descrizione.indexOf(QLatin1Char('\\'));
    if (i < 0) return {descrizione, QString()};
    return {descrizione.left(i), descrizione.mid(i + 1)};
}

} // namespace warf
