/*
 * Reads and rewrites the markers kept inside an article's note text. TagValorizzati is the parser:
 * it reports positions, which NormalizzaTag uses to sort tags and SostituisciValori to replace
 * values in place. ValoreTag searches the text directly instead, and the functions for the
 * document notes and the component names look for fixed markers. The functions take their text by
 * constant reference and return a new one, so they can be called in any order.
 */
#include "articles/data/TagNoteArticolo.h"

#include <cmath>

#include "platform/format/Format.h"

namespace warf::tagarticolo {

// Positions are offsets in the original text. For "<A=1>" at offset 0 the separator has index 1
// inside the brackets, so InizioValore is 0 + 1 + 1 + 1 = 3 and Fine is 4.
std::vector<TagValorizzato> TagValorizzati(const QString& testo)
{
    std::vector<TagValorizzato> tags;
    int da = 0;
    while (true) {
        const int inizio = int(testo.indexOf(QLatin1Char('<'), da));
        if (inizio < 0) break;
        const int fine = int(testo.indexOf(QLatin1Char('>'), inizio + 1));
        if (fine < 0) break;
        const QString interno = testo.mid(inizio + 1, fine - inizio - 1);
        int sep = -1;
        for (int i = 0; i < interno.size(); ++i)
            if (interno[i] == QLatin1Char('=') || interno[i] == QLatin1Char(':')) {
                sep = i;
                break;
            }
        const QString nome = sep < 0 ? QString() : interno.left(sep);
        if (sep <= 0 || nome.contains(QLatin1Char('<'))) {
            // Moving on by one character rather than past the ">" lets an inner tag be found: "<a
            // <b=3>" is refused at its first "<" and then yields "b=3".
            da = inizio + 1;   // the next "<" may open a tag
            continue;
        }
        TagValorizzato t;
        t.Nome = nome;
        t.Separatore = interno[sep];
        t.Valore = interno.mid(sep + 1);
        t.Inizio = inizio;
        t.InizioValore = inizio + 1 + sep + 1;
        t.Fine = fine;
        tags.push_back(t);
        da = fine + 1;
    }
    return tags;
}

QString ValoreTag(const QString& note, const QString& nome)
{
    const QString apertura = QStringLiteral("<") + nome + QStringLiteral("=");
    const int i = int(note.indexOf(apertura));
    if (i < 0) return QString();
    const int inizio = i + int(apertura.size());
    const int fine = int(note.indexOf(QLatin1Char('>'), inizio));
    // A tag left open gives the rest of the note, whereas TagValorizzati does not report it at
    // all.
    return fine < 0 ? note.mid(inizio) : note.mid(inizio, fine - inizio);
}

int ValoreTagIntero(const QString& note, const QString& nome)
{
    bool ok = false;
    const int n = ValoreTag(note, nome).trimmed().toInt(&ok);
    return ok ? n : 0;
}

const QStringList& TagNoti()
{
    static const QStringList nomi = {
        QStringLiteral("FasciaRiferimento"),    QStringLiteral("PzPerImballo"),        QStringLiteral("NCtPerStrato"),
        QStringLiteral("NStratiPerPallet"),     QStringLiteral("CtPerPallet"),         QStringLiteral("PesoImballo"),
        QStringLiteral("DimensioniImballo"),    QStringLiteral("AltezzaMaxPallet"),    QStringLiteral("TempiDiConsegna"),
        QStringLiteral("MinimoConsegnaValore"), QStringLiteral("MinimoConsegnaMerce"), QStringLiteral("ScontoFineAnno"),
        QStringLiteral("ResoMerceScontoPerc"),  QStringLiteral("Immagine")};
    return nomi;
}

QString DidascaliaTag(const QString& nome, bool tagImballo)
{
    if (!tagImballo) return nome;
    // The captions run parallel to TagNoti, index by index, so a tag added there needs an entry at
    // the same place here. An empty entry falls back to the name.
    static const QStringList didascalie = {
        QString(),                          QStringLiteral("Pz. per imballo"),     QStringLiteral("N. ct. per strato"),
        QStringLiteral("N. strati per pallet"), QStringLiteral("Ct. per pallet"),  QStringLiteral("Peso imballo"),
        QStringLiteral("Dimensioni imballo"), QStringLiteral("Altezza max pallet"), QStringLiteral("Tempi di consegna"),
        QStringLiteral("Minimo consegna valore"), QStringLiteral("Minimo consegna merce"), QStringLiteral("Sconto fine anno"),
        QStringLiteral("Reso merce sconto perc."), QString()};
    const int i = int(TagNoti().indexOf(nome));
    return i < 0 || didascalie[i].isEmpty() ? nome : didascalie[i];
}

// Missing known tags are first added empty, so that the parser then finds them like the written
// ones. Tags come out with "=", whichever separator they had. The test for a missing tag looks for
// "<" and the name, so a bare "<PesoImballo>" counts as present and leaves its place empty.
QString NormalizzaTag(const QString& note)
{
    QString testo = note;
    const QStringList& noti = TagNoti();
    for (const QString& n : noti)
        if (!testo.contains(QStringLiteral("<") + n)) testo += QStringLiteral(" <") + n + QStringLiteral("=>");
    std::vector<QString> posizioni(size_t(noti.size()));
    QStringList altri;
    for (const TagValorizzato& t : TagValorizzati(testo)) {
        const QString scritto = QStringLiteral("<") + t.Nome + QStringLiteral("=") + t.Valore + QStringLiteral(">");
        const int i = int(noti.indexOf(t.Nome));
        if (i >= 0) posizioni[size_t(i)] = scritto;
        else altri << scritto;
    }
    // Takes a tag out in both spellings, because the list holds the "=" form while the text may
    // still hold "<PzPerImballo:12>". An empty place must be skipped.
    auto togli = [&testo](const QString& tag) {
        if (tag.isEmpty()) return;
        testo.remove(tag);
        QString dueP = tag;
        dueP.replace(QLatin1Char('='), QLatin1Char(':'));
        testo.remove(dueP);
    };
    for (const QString& p : posizioni) togli(p);
    for (const QString& a : altri) togli(a);
    testo = testo.trimmed();
    for (const QString& p : posizioni) testo += QStringLiteral(" ") + p;
    for (const QString& a : altri) testo += QStringLiteral(" ") + a;
    return testo;
}

QString RimuoviTagNotiVuoti(const QString& note)
{
    QString testo = note;
    for (const QString& n : TagNoti()) testo.remove(QStringLiteral("<") + n + QStringLiteral("=>"));
    return testo.trimmed();
}

QString SostituisciValori(const QString& testo, const QStringList& valori)
{
    const std::vector<TagValorizzato> tags = TagValorizzati(testo);
    QString r = testo;
    // From the last tag back, so that the positions before stay valid.
    for (int i = int(tags.size()) - 1; i >= 0; --i) {
        // With fewer values than tags, the tags beyond the list keep their own value.
        if (i >= valori.size()) continue;
        const TagValorizzato& t = tags[size_t(i)];
        r.replace(t.InizioValore, t.Fine - t.InizioValore, valori[i]);
    }
    return r;
}

// A closing marker standing alone still gives the opening one, since the first test needs both.
QString MarcatoreDescrAgg(const QString& note)
{
    const bool apertura = note.contains(QStringLiteral("<DESCRAGG>"));
    if (apertura && note.contains(QStringLiteral("</DESCRAGG>"))) return QString();
    return apertura ? QStringLiteral("</DESCRAGG>") : QStringLiteral("<DESCRAGG>");
}

QString ParteDescrAgg(const QString& note)
{
    const int inizio = int(note.indexOf(TagDescrAgg, 0, Qt::CaseInsensitive));
    const int fine = int(note.indexOf(TagDescrAggFine, 0, Qt::CaseInsensitive));
    // The closing marker must start after the ten characters of the opening one; otherwise the
    // length passed to mid would be negative.
    if (inizio < 0 || fine < 0 || fine < inizio + TagDescrAgg.size()) return QString();
    return note.mid(inizio + TagDescrAgg.size(), fine - inizio - TagDescrAgg.size());
}

// Quantity 3 with coefficient 0.333 gives 0.999, which rounds to 1 and is written as "1".
QString ElaboraNoteRiporto(const QString& note, bool soloDescrAgg, const QString& udm2, double coefficiente,
                           double quantita)
{
    QString r = soloDescrAgg ? ParteDescrAgg(note) : note;
    QString valore;
    if (!udm2.isEmpty() && std::abs(coefficiente) >= 0.0001)
        valore = plat::floatToStr(std::round(quantita * coefficiente * 100.0) / 100.0);
    r.replace(TagQUdm2SuNote, valore);
    r.remove(TagQUdm2Madre);
    return r;
}

std::vector<DescAltComp> BlocchiDescAltComp(const QString& note)
{
    std::vector<DescAltComp> blocchi;
    qsizetype da = 0;
    for (;;) {
        const qsizetype apertura = note.indexOf(TagDescAltComp, da);
        if (apertura < 0) break;
        const qsizetype inizio = apertura + TagDescAltComp.size();
        const qsizetype chiusura = note.indexOf(TagDescAltCompFine, inizio);
        if (chiusura < 0) break;
        const QStringList campi = note.mid(inizio, chiusura - inizio).split(QLatin1Char(';'));
        // value() returns an empty text for an index that does not exist, so a block without ";"
        // gets an empty wording.
        blocchi.push_back({campi.value(0), campi.value(1)});
        da = chiusura + TagDescAltCompFine.size();
    }
    return blocchi;
}

} // namespace warf::tagarticolo
