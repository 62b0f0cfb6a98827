#include "documents/core/tags/TagNote.h"

namespace warf::tagnote {

QStringList TagsDelTesto(const QString& testo)
{
    QStringList tags;
    QString corrente;
    bool dentro = false;
    for (const QChar c : testo) {
        if (!dentro) {
            if (c == QLatin1Char('<')) {
                dentro = true;
                corrente = c;
            }
            continue;
        }
        corrente += c;
        if (c == QLatin1Char('>')) {
            tags << corrente;
            dentro = false;
            corrente.clear();
        }
    }
    return tags;
}

std::vector<std::pair<QString, QString>> VociTag(const QString& tag)
{
    QString corpo = tag;
    if (corpo.startsWith(QLatin1Char('<')))
        corpo.remove(0, 1);
    if (corpo.endsWith(QLatin1Char('>')))
        corpo.chop(1);
    std::vector<std::pair<QString, QString>> voci;
    for (const QString& voce : corpo.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype dp = voce.indexOf(QLatin1Char(':'));
        if (dp < 0)
            continue;
        voci.emplace_back(voce.left(dp).trimmed(), voce.mid(dp + 1).trimmed());
    }
    return voci;
}

bool ChiaveUguale(const QString& chiave, const QString& chiaveMaiuscola)
{
    return chiave.trimmed().toUpper() == chiaveMaiuscola;
}

TagNominato CercaTagNominato(const QString& note, const QString& nome)
{
    const QString apertura = QLatin1Char('<') + nome + QLatin1Char(':');
    // A tag with an empty value is skipped, so that a tag written after it
    // (the writer appends one when the value is empty) is read back.
    for (qsizetype inizio = note.indexOf(apertura, 0, Qt::CaseInsensitive); inizio >= 0;
         inizio = note.indexOf(apertura, inizio + 1, Qt::CaseInsensitive)) {
        const qsizetype fine = note.indexOf(QLatin1Char('>'), inizio);
        if (fine < 0)
            return {};
        TagNominato t;
        t.testo = note.mid(inizio, fine - inizio + 1);
        t.valore = note.mid(inizio + apertura.size(), fine - inizio - apertura.size()).trimmed();
        if (!t.valore.isEmpty())
            return t;
    }
    return {};
}

void SettaTagNominato(QString& note, const QString& nome, const QString& valore)
{
    const QString nuovo = valore.isEmpty() ? QString() : QLatin1Char('<') + nome + QStringLiteral(": ") + valore + QLatin1Char('>');
    const TagNominato esistente = CercaTagNominato(note, nome);
    if (esistente.presente()) {
        note.replace(esistente.testo, nuovo);
        return;
    }
    if (valore.isEmpty())
        return;
    if (!note.isEmpty())
        note += QStringLiteral("\r\n");
    note += nuovo;
}

} // namespace warf::tagnote
