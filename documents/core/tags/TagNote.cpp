/*
 * Finds, reads and rewrites bracketed tags by scanning plain text, with no state kept between
 * calls. Each setter first calls the finder of its own tag shape and then uses the exact text that
 * finder returned to choose what to replace or remove, so the finder's case rule and end rule also
 * decide what is rewritten. The notes are changed in place, and a later call on the same string
 * sees the result of the earlier one.
 */
#include "documents/core/tags/TagNote.h"

namespace warf::tagnote {

// Two-state scan: outside a tag only "<" matters, inside one only ">" does. "x<A<B>y>" gives the
// single tag "<A<B>", and the last ">" is ignored because no tag is open there.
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
    // Only truly empty pieces are skipped here; a piece of blanks falls out below for lack of ":".
    // "<K: a:b; ;Z>" gives one item, key "K" and value "a:b".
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
    // Only the first argument is trimmed and folded, so a lower-case letter in the second makes
    // the comparison fail.
    return chiave.trimmed().toUpper() == chiaveMaiuscola;
}

TagNominato CercaTagNominato(const QString& note, const QString& nome)
{
    const QString apertura = QLatin1Char('<') + nome + QLatin1Char(':');
    // A tag with an empty value is skipped, so that a tag written after it
    // (the writer appends one when the value is empty) is read back.
    for (qsizetype inizio = note.indexOf(apertura, 0, Qt::CaseInsensitive); inizio >= 0;
         inizio = note.indexOf(apertura, inizio + 1, Qt::CaseInsensitive)) {
        // When no ">" follows this opening none follows a later one either, so the search can end
        // at once.
        const qsizetype fine = note.indexOf(QLatin1Char('>'), inizio);
        if (fine < 0)
            return {};
        TagNominato t;
        t.testo = note.mid(inizio, fine - inizio + 1);
        // For "<FOTO: a.jpg>" the opening is 6 characters long and ">" stands at 12, so 6
        // characters are taken and trimmed to "a.jpg".
        t.valore = note.mid(inizio + apertura.size(), fine - inizio - apertura.size()).trimmed();
        if (!t.valore.isEmpty())
            return t;
    }
    return {};
}

void SettaTagNominato(QString& note, const QString& nome, const QString& valore)
{
    // An empty value makes an empty replacement, which turns the replace below into a removal.
    const QString nuovo = valore.isEmpty() ? QString() : QLatin1Char('<') + nome + QStringLiteral(": ") + valore + QLatin1Char('>');
    const TagNominato esistente = CercaTagNominato(note, nome);
    if (esistente.presente()) {
        // Replaces by text, not by position: identical copies change together, while a tag of the
        // same name with another value or casing stays.
        note.replace(esistente.testo, nuovo);
        return;
    }
    if (valore.isEmpty())
        return;
    if (!note.isEmpty())
        note += QStringLiteral("\r\n");
    note += nuovo;
}

TagValore CercaTagValore(const QString& note, const QString& nome, Qt::CaseSensitivity cs)
{
    TagValore t;
    const QString apertura = QLatin1Char('<') + nome;
    const qsizetype inizio = note.indexOf(apertura, 0, cs);
    if (inizio < 0) return t;
    const qsizetype fine = note.indexOf(QLatin1Char('>'), inizio);
    // Set as soon as the opening is met; the value is filled only when "=" directly follows the
    // name, so callers may get a found tag with an empty value.
    t.trovato = true;
    t.testo = fine < 0 ? note.mid(inizio) : note.mid(inizio, fine - inizio + 1);
    const QString conUguale = apertura + QLatin1Char('=');
    if (t.testo.startsWith(conUguale, cs)) {
        t.valore = t.testo.mid(conUguale.size());
        if (t.valore.endsWith(QLatin1Char('>'))) t.valore.chop(1);
    }
    return t;
}

TagValore CercaTagValore(const QString& note, const QString& nome, Qt::CaseSensitivity cs, FineSenzaChiusura fine)
{
    TagValore t;
    const QString apertura = QLatin1Char('<') + nome + QLatin1Char('=');
    const qsizetype inizio = note.indexOf(apertura, 0, cs);
    if (inizio < 0) return t;
    const qsizetype dopo = inizio + apertura.size();
    const qsizetype chiusura = note.indexOf(QLatin1Char('>'), dopo);
    if (chiusura >= 0) {
        t.trovato = true;
        t.testo = note.mid(inizio, chiusura - inizio + 1);
        t.valore = note.mid(dopo, chiusura - dopo);
        return t;
    }
    // From here on the tag has no ">", and the caller's rule decides whether it counts and where
    // its value ends.
    if (fine == FineSenzaChiusura::Nessuno) return t;
    t.trovato = true;
    t.testo = note.mid(inizio);
    // With Penultimo the last character is left out of the value but stays in the tag's text:
    // "<SP=12" plus a line feed gives "12".
    const qsizetype ultimo = fine == FineSenzaChiusura::Penultimo ? note.size() - 1 : note.size();
    // Notes ending right after "<SP=" give 3 - 4 = -1 with Penultimo; the clamp is there because
    // mid takes a negative length as "to the end".
    t.valore = note.mid(dopo, qMax<qsizetype>(0, ultimo - dopo));
    return t;
}

void SettaTagValore(QString& note, const QString& nome, const QString& valore)
{
    // An empty value still writes "<name=>"; unlike SettaTagNominato, this setter does not remove
    // the tag.
    const QString nuovo = QLatin1Char('<') + nome + QLatin1Char('=') + valore + QLatin1Char('>');
    if (note.isEmpty()) {
        note = nuovo;
        return;
    }
    const TagValore t = CercaTagValore(note, nome, Qt::CaseSensitive);
    if (t.trovato) note.replace(t.testo, nuovo);
    else note += QLatin1Char('\r') + nuovo;
}

void SettaTagValoreInCoda(QString& note, const QString& nome, const QString& valore)
{
    const TagValore t = CercaTagValore(note, nome, Qt::CaseInsensitive);
    // The first exact match of the text is the tag found, since an earlier copy would have been
    // found first. The tag moves to the end even when its value is unchanged.
    if (t.trovato) note.remove(note.indexOf(t.testo), t.testo.size());
    note += QLatin1Char('<') + nome + QLatin1Char('=') + valore + QLatin1Char('>');
}

void SettaTagValoreInCoda(QString& note, const QString& nome, const QString& valore, FineSenzaChiusura fine)
{
    const TagValore t = CercaTagValore(note, nome, Qt::CaseInsensitive, fine);
    // An unclosed tag that counts takes the rest of the notes with it, because its text runs to
    // their end under both FineTesto and Penultimo.
    if (t.trovato) note.remove(note.indexOf(t.testo, 0, Qt::CaseSensitive), t.testo.size());
    note += QLatin1Char('<') + nome + QLatin1Char('=') + valore + QLatin1Char('>');
}

QString EliminaTag(const QString& testo)
{
    QString t = testo;
    // Each round removes at least two characters, so the loop ends. "a<b<c>d>e" becomes "ad>e" and
    // is returned, as no "<" is left.
    for (;;) {
        const qsizetype apre = t.indexOf(QLatin1Char('<'));
        const qsizetype chiude = t.indexOf(QLatin1Char('>'));
        if (apre < 0 || chiude < 0 || chiude < apre) return t;
        t.remove(apre, chiude - apre + 1);
    }
}

} // namespace warf::tagnote
