/*
 * Builds, reads and replaces the block tags of the picking and packing checks inside a row's
 * notes. The text builders and the readers share the item names and the closing ";" of each item,
 * so a change to one side needs the same change on the other. Writing takes two steps: a Testo
 * function makes the tag, then a NoteCon function puts it into the notes and returns a new string,
 * leaving the original alone. An opening without its closing is taken to run to the end of the
 * notes.
 */
#include "documents/core/tags/TagPicking.h"

#include <cmath>

namespace warf::tagnote {

const DescrittoreTagBlocco TagInfoPicking = {QStringLiteral("<InfoPicking>"), QStringLiteral("</InfoPicking>")};
const DescrittoreTagBlocco TagInfoVerImb = {QStringLiteral("<InfoVerImb>"), QStringLiteral("</InfoVerImb>")};

namespace {

// References to the descriptors' own strings, not copies, so readers and writers cannot drift from
// the descriptors.
const QString& kInizioInfo = TagInfoPicking.apertura;
const QString& kFineInfo = TagInfoPicking.chiusura;
const QString& kInizioImballo = TagInfoVerImb.apertura;
const QString& kFineImballo = TagInfoVerImb.chiusura;
const QString kPick = QStringLiteral("<PICK=");

qint64 numero(const QString& s)
{
    bool ok = false;
    // The comma becomes a point and the result is rounded: "12,5" gives 13. "1.234,5" turns into
    // "1.234.5", which does not convert and gives -1, as does an empty text.
    const double v = QString(s).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? qint64(std::llround(v)) : -1;
}

QString voce(const QString& testo, const QString& v, const QString& fine)
{
    const int i = testo.indexOf(v);
    if (i < 0) return {};
    const int a = i + v.size();
    int b = testo.size();
    // `fine` is a set of single characters, not a string, and the nearest one wins. In
    // "Quantita=5;Numero seq=7;" the value of "Quantita=" starts at 9 and ";" stands at 10, giving
    // "5".
    for (QChar c : fine) {
        const int j = testo.indexOf(c, a);
        if (j >= 0 && j < b) b = j;
    }
    return testo.mid(a, b - a);
}

// The notes less every tag from `inizio` through `fine`.
QString senzaTag(QString note, const QString& inizio, const QString& fine)
{
    // Each round removes at least the opening, so the loop ends; an unclosed tag takes the rest of
    // the notes.
    for (int i; (i = note.indexOf(inizio)) >= 0;) {
        const int j = note.indexOf(fine, i);
        const int n = j < 0 ? note.size() - i : j + fine.size() - i;
        note.remove(i, n);
    }
    return note;
}

} // namespace

QString TestoInfoPicking(int operatore, qint64 quantita, qint64 sequenza)
{
    return kInizioInfo + QStringLiteral("Operatore=") + QString::number(operatore) + QStringLiteral(";Quantita=") +
           QString::number(quantita) + QStringLiteral(";Numero seq=") + QString::number(sequenza) + QStringLiteral(";") +
           kFineInfo;
}

bool LeggiInfoPicking(const QString& note, qint64& quantita, qint64& sequenza)
{
    const int i = note.indexOf(kInizioInfo);
    if (i < 0) return false;
    const int j = note.indexOf(kFineInfo, i);
    // A length of -1 makes mid run to the end. Cutting at the closing keeps items written later in
    // the notes from being read as this tag's.
    const QString info = note.mid(i, j < 0 ? -1 : j - i);
    quantita = numero(voce(info, QStringLiteral("Quantita="), QStringLiteral(";")));
    sequenza = numero(voce(info, QStringLiteral("Numero seq="), QStringLiteral(";")));
    return true;
}

QString TestoInfoPickingCarico(int operatore, qint64 quantita)
{
    // The ";" before the closing is required: LeggiInfoPickingCarico does not cut at the closing,
    // and without it would read the closing as part of the number and return 0.
    return kInizioInfo + QStringLiteral("Operatore=") + QString::number(operatore) + QStringLiteral(";Quantita=") +
           QString::number(quantita) + QStringLiteral(";") + kFineInfo;
}

qint64 LeggiInfoPickingCarico(const QString& note)
{
    const int i = note.indexOf(kInizioInfo);
    if (i < 0) return 0;
    bool ok = false;
    // Stricter than LeggiInfoPicking: "12,5" is not a whole number and gives 0 here, where the
    // other reader rounds it to 13.
    const qint64 q = voce(note.mid(i), QStringLiteral("Quantita="), QStringLiteral(";")).trimmed().toLongLong(&ok);
    return ok && q >= 0 ? q : 0;
}

namespace {

// The notes with `tag` in place of their tag from `inizio` through `fine`;
// an empty note becomes the tag, a note without one gets a carriage return
// and the tag.
QString conTag(const QString& note, const QString& tag, const QString& inizio, const QString& fine)
{
    if (note.isEmpty()) return tag;
    const int i = note.indexOf(inizio);
    if (i < 0) return note + QLatin1Char('\r') + tag;
    const int j = note.indexOf(fine, i);
    QString r = note;
    // Only the first tag is replaced, and the text around it keeps its place.
    r.replace(i, j < 0 ? note.size() - i : j + fine.size() - i, tag);
    return r;
}

} // namespace

QString NoteConInfoPicking(const QString& note, const QString& tag) { return conTag(note, tag, kInizioInfo, kFineInfo); }

QString TestoInfoVerImb(qint64 quantita)
{
    return kInizioImballo + QStringLiteral("Quantita=") + QString::number(quantita) + QLatin1Char(';') + kFineImballo;
}

bool LeggiInfoVerImb(const QString& note, qint64& quantita)
{
    const int i = note.indexOf(kInizioImballo);
    if (i < 0) return false;
    const int j = note.indexOf(kFineImballo, i);
    const QString info = note.mid(i, j < 0 ? -1 : j - i);
    // Without the item the caller's quantity is left untouched; an item that does not convert sets
    // it to 0 and returns false.
    if (!info.contains(QStringLiteral("Quantita="))) return false;
    bool ok = false;
    quantita = voce(info, QStringLiteral("Quantita="), QStringLiteral(";")).trimmed().toLongLong(&ok);
    return ok;
}

QString NoteConInfoVerImb(const QString& note, const QString& tag) { return conTag(note, tag, kInizioImballo, kFineImballo); }

QString NoteConPick(const QString& note, const QString& pick, const QString& info)
{
    QString imballo;
    // Situation tags go first, wherever they stand, so that none survives in the parts kept below.
    QString testo = senzaTag(note, kInizioInfo, kFineInfo);
    // The packing tag is set aside and the note cut before it.
    if (const int i = testo.indexOf(kInizioImballo); i >= 0) {
        const int j = testo.indexOf(kFineImballo, i);
        imballo = testo.mid(i, j < 0 ? -1 : j + kFineImballo.size() - i);
        testo = testo.left(i);
        // The line break this rebuild puts before the packing tag goes with
        // it, so that rewriting a note does not make it grow.
        if (testo.endsWith(QLatin1Char('\r'))) testo.chop(1);
    }
    // The text around the picks: before the first and after the last.
    const int primo = testo.indexOf(kPick);
    QString resto = testo;
    if (primo >= 0) {
        const int ultimo = testo.lastIndexOf(kPick);
        const int chiusa = testo.indexOf(QLatin1Char('>'), ultimo);
        // Text between two picks is dropped with them: "A<PICK=1>B<PICK=2>C" leaves "AC". When the
        // last pick is unclosed, nothing after it is kept.
        resto = testo.left(primo) + (chiusa < 0 ? QString() : testo.mid(chiusa + 1));
    }
    // The new picks and the situation tag follow the kept text, so picks that stood in the middle
    // move behind it.
    QString r = resto + pick + info;
    if (!imballo.isEmpty()) r += QLatin1Char('\r') + imballo;
    return r;
}

QString VoceInfo(const QString& testo, const QString& v, const QString& fine) { return voce(testo, v, fine); }
qint64 NumeroInfo(const QString& testo) { return numero(testo); }

} // namespace warf::tagnote
