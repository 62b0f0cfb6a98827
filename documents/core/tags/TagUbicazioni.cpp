/*
 * Writes, finds and strips the location tags of a row's notes, and reads its pick tags into a
 * list. Everything is a plain text scan from the opening held in a descriptor to the next ">",
 * with no state kept between calls. Stripping returns a changed copy and leaves the notes passed
 * in alone. The list splitter works on ordinary text and knows nothing of tags.
 */
#include "documents/core/tags/TagUbicazioni.h"

#include "platform/format/Format.h"

namespace warf::tagnote {

const DescrittoreTag TagTipoUbicazione = {QStringLiteral("<TIPOUBICAZIONE="), Qt::CaseSensitive,
                                          FineValore::ChiusuraObbligatoria, ScritturaTag::Accodato};
const DescrittoreTag TagPickUbicazione = {QStringLiteral("<PICK="), Qt::CaseSensitive, FineValore::ChiusuraObbligatoria,
                                          ScritturaTag::SoloLettura};
const QString InizioInfoPicking = QStringLiteral("<InfoPicking>");
const QString TipoUbicazioneStock = QStringLiteral("STOCK");
const QString TipoUbicazioneRiass = QStringLiteral("RIASS");

// The value goes in as given and must hold no ">", since the scans here end a tag at the first
// one.
QString TestoTipoUbicazione(const QString& valore) { return TagTipoUbicazione.apertura + valore + QLatin1Char('>'); }

QString TestoTipoUbicazioneMista(double qr, double qs, const QString& ur, const QString& us)
{
    return TestoTipoUbicazione(QStringLiteral("RIASS-STOCK;QR=") + plat::floatToStr(qr) + QStringLiteral(";QS=") +
                               plat::floatToStr(qs) + QStringLiteral(";UR=") + ur + QStringLiteral(";US=") + us);
}

bool HaTipoUbicazione(const QString& note) { return note.contains(TagTipoUbicazione.apertura, Qt::CaseSensitive); }

QString SenzaTipoUbicazione(const QString& note)
{
    QString n = note;
    int i;
    // Each turn searches again from the start and removes at least the opening, so repeated tags
    // all go and the loop ends.
    while ((i = int(n.indexOf(TagTipoUbicazione.apertura))) >= 0) {
        int fine = int(n.indexOf(QLatin1Char('>'), i));
        // A tag without ">" takes the rest of the notes with it.
        fine = fine < 0 ? int(n.size()) : fine + 1;
        // Taking one blank before the tag keeps blanks from piling up: "a <TIPOUBICAZIONE=STOCK>
        // b" becomes "a b".
        const int inizio = i > 0 && n[i - 1] == QLatin1Char(' ') ? i - 1 : i;
        n.remove(inizio, fine - inizio);
    }
    return n;
}

QStringList Split(const QString& separatore, const QString& testo)
{
    const QChar delim = QLatin1Char('|'), virgolette = QLatin1Char('"');
    // A "|" already in the text cuts too, whatever the separator.
    const QString t = separatore.isEmpty() ? testo : QString(testo).replace(separatore, QString(delim));
    auto vuoto = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; };
    QStringList pezzi;
    const int n = int(t.size());
    int p = 0;
    while (p < n && vuoto(t[p])) ++p;
    while (p < n) {
        QString pezzo;
        if (t[p] == virgolette) {
            ++p;
            while (p < n) {
                if (t[p] == virgolette) {
                    if (p + 1 < n && t[p + 1] == virgolette) {
                        pezzo += virgolette;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                pezzo += t[p++];
            }
        } else {
            // A blank ends an unquoted piece even without a delimiter: "a b|c" gives a, b and c.
            // Two delimiters in a row give an empty piece.
            const int inizio = p;
            while (p < n && t[p].unicode() > ' ' && t[p] != delim) ++p;
            pezzo = t.mid(inizio, p - inizio);
        }
        pezzi << pezzo;
        while (p < n && vuoto(t[p])) ++p;
        if (p < n && t[p] == delim) {
            // Only a delimiter that is the very last character counts: "a|" gives two pieces, "a|
            // " just one.
            if (p + 1 == n) pezzi << QString();
            ++p;
            while (p < n && vuoto(t[p])) ++p;
        }
    }
    return pezzi;
}

std::vector<TPick> PickDelleNote(const QString& note)
{
    const int fineInfo = int(note.indexOf(InizioInfoPicking));
    const QString parte = fineInfo < 0 ? note : note.left(fineInfo);
    const QString& apre = TagPickUbicazione.apertura;
    std::vector<TPick> pick;
    int i = int(parte.indexOf(apre));
    while (i >= 0) {
        const int inizio = i + int(apre.size());
        int fine = int(parte.indexOf(QLatin1Char('>'), inizio));
        if (fine < 0) fine = int(parte.size());
        const QString valore = parte.mid(inizio, fine - inizio);
        const int dp = int(valore.indexOf(QLatin1Char(':')));
        // Only the first ":" cuts, so "A:B:3" gives A and "B:3"; without one the quantity stays
        // empty.
        pick.push_back(dp < 0 ? TPick{valore, QString()} : TPick{valore.left(dp), valore.mid(dp + 1)});
        // Resuming at the closing ">" keeps a "<PICK=" inside a value from counting as another
        // pick.
        i = int(parte.indexOf(apre, fine));
    }
    return pick;
}

bool HaPick(const QString& note) { return note.contains(TagPickUbicazione.apertura, Qt::CaseSensitive); }

} // namespace warf::tagnote
