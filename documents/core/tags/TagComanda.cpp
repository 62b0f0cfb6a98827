/*
 * Turns the production tags in a row's notes into lists of products, materials and processings,
 * and derives values from them. TagChiusi extracts the tag contents, TagDellaRiga sorts them by
 * prefix and adds the row itself, and the result is what ConValoreUnitario, LottoDelGruppo and
 * MaterieSenzaSeriale work on. TitoloLancio goes back to the notes directly. Nothing is kept
 * between calls, but within a row the order of the tags matters, since serials and second units
 * attach to the latest entry.
 */
#include "documents/core/tags/TagComanda.h"

#include <QLocale>
#include <cmath>

namespace warf::tagriga {

namespace {

// The prefixes have no "<" because they are compared with the contents TagChiusi returns.
const QString kSer = QStringLiteral("SER:");
const QString kArt = QStringLiteral("ART:");
const QString kLav = QStringLiteral("LAV:");
const QString kFin = QStringLiteral("FIN:");
const QString kUdm2 = QStringLiteral("UDM2:");
const QString kQUdm2 = QStringLiteral("Q UDM2:");

// The parts of a value before and after its first ";".
QString PrimaParte(const QString& v) { return v.section(QLatin1Char(';'), 0, 0); }
QString SecondaParte(const QString& v)
{
    const auto i = v.indexOf(QLatin1Char(';'));
    // Later ";" stay in the second part: "A;1;2" gives "1;2", which NumeroTag then reads as 0.
    return i < 0 ? QString() : v.mid(i + 1);
}

// A number with "," as the decimal separator; false when it is none.
bool Numero(const QString& testo, double& v)
{
    QString t = testo.trimmed();
    // The point is refused before the comma is replaced; afterwards "1.5" and "1,5" could not be
    // told apart.
    if (t.isEmpty() || t.contains(QLatin1Char('.'))) return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double n = QLocale::c().toDouble(t, &ok);
    // The parser also accepts texts such as "inf" and "nan", which would spoil the totals; `v` is
    // left as it was on failure.
    if (!ok || !std::isfinite(n)) return false;
    v = n;
    return true;
}

// The second unit of an entry, set only while still unset.
template <class T>
void SecondaUnita(QList<T>& voci, const QString& tag, double quantitaRiga)
{
    if (voci.isEmpty()) return;
    T& ultima = voci.last();
    if (tag.startsWith(kUdm2)) {
        if (ultima.UDM.isEmpty()) ultima.UDM = PrimaParte(tag.mid(kUdm2.size()));
    } else if (ultima.Quantita == 0) {
        double q = 0;
        // With a row quantity of 10, "Q UDM2:2,5" sets 2.5 and "Q UDM2:x" sets 10. A quantity of 0
        // still counts as unset, so a later tag can fill it.
        ultima.Quantita = Numero(PrimaParte(tag.mid(kQUdm2.size())), q) ? q : quantitaRiga;
    }
}

} // namespace

QStringList TagChiusi(const QString& note)
{
    QStringList tag;
    QString raccolto;
    bool aperto = false;
    for (QChar c : note) {
        if (c == QLatin1Char('<')) {
            // For "a<b>c<d<e>" the result is just "b": the scan stops at the "<" after d, and e is
            // not reached.
            if (aperto) break;
            aperto = true;
            raccolto.clear();
        } else if (c == QLatin1Char('>')) {
            if (aperto) tag << raccolto;
            aperto = false;
        } else if (aperto) {
            raccolto += c;
        }
    }
    return tag;
}

double NumeroTag(const QString& testo)
{
    double v = 0;
    return Numero(testo, v) ? v : 0;
}

bool RigaDiMaterie(const QString& note) { return note.contains(QStringLiteral("<FIN:")); }

TagComanda TagDellaRiga(const RigaComanda& riga)
{
    TagComanda t;
    // The kind of row is settled before the loop, from the raw text, so the position of "<FIN:"
    // among the tags makes no difference.
    const bool materie = RigaDiMaterie(riga.Note);
    // The tags fill the lists first; the row's own entry goes in front after,
    // so a second unit never reaches it.
    for (const QString& tag : TagChiusi(riga.Note)) {
        const bool unita = tag.startsWith(kUdm2) || tag.startsWith(kQUdm2);
        if (tag.startsWith(kLav)) {
            const QString v = tag.mid(kLav.size());
            t.Lavorazioni << TTagLAV{PrimaParte(v), NumeroTag(SecondaParte(v))};
        } else if (materie) {
            if (tag.startsWith(kFin)) {
                const QString v = tag.mid(kFin.size());
                t.Prodotti << TTagFIN{PrimaParte(v), QString(), 0, NumeroTag(SecondaParte(v))};
            } else if (unita) {
                SecondaUnita(t.Prodotti, tag, riga.Quantita);
            }
        } else if (tag.startsWith(kArt)) {
            t.Materie << TTagART{PrimaParte(tag.mid(kArt.size())), QString(), QString(), 0, 0};
        } else if (tag.startsWith(kSer)) {
            if (t.Materie.isEmpty()) continue;
            TTagART& m = t.Materie.last();
            // A serial needs a material with a code and no serial yet, so a second "<SER:" after
            // the same "<ART:" does not replace the first.
            if (m.Codice.isEmpty() || !m.Seriale.isEmpty()) continue;
            const QString v = tag.mid(kSer.size());
            m.Seriale = PrimaParte(v);
            m.Valore = NumeroTag(SecondaParte(v));
        } else if (unita) {
            SecondaUnita(t.Materie, tag, riga.Quantita);
        }
    }
    if (materie)
        t.Materie.prepend(TTagART{riga.Articolo, riga.Seriale, riga.UDM, riga.Quantita, 0});
    else
        t.Prodotti.prepend(TTagFIN{riga.Articolo, riga.UDM, riga.Quantita, 0});
    return t;
}

TagComanda ConValoreUnitario(TagComanda tag, double quantitaRiga)
{
    // A product row has one product by construction; a material row passes when it has a single
    // "<FIN:" tag with no value.
    if (tag.Prodotti.size() != 1 || tag.Prodotti[0].ValoreUnitario != 0) return tag;
    if (tag.Materie.isEmpty() && tag.Lavorazioni.isEmpty()) return tag;
    double totale = 0;
    // Example with a row quantity of 10: a material of value 2 without quantity gives 20 and a
    // processing of 0.5 gives 5; 25 over a product quantity of 10 is 2.5.
    for (const TTagART& m : tag.Materie) totale += m.Valore * (m.Quantita != 0 ? m.Quantita : quantitaRiga);
    for (const TTagLAV& l : tag.Lavorazioni) totale += quantitaRiga * l.Valore;
    TTagFIN& p = tag.Prodotti[0];
    const double divisore = p.Quantita != 0 ? p.Quantita : quantitaRiga;
    p.ValoreUnitario = divisore != 0 ? totale / divisore : 0;
    return tag;
}

QString LottoDelGruppo(const TagComanda& tag)
{
    if (tag.Materie.isEmpty() || tag.Materie[0].Seriale.size() < 5) return QString();
    return tag.Materie[0].Seriale.left(5);
}

bool MaterieSenzaSeriale(const TagComanda& tag)
{
    // A row without materials gives false.
    for (const TTagART& m : tag.Materie)
        if (m.Seriale.isEmpty()) return true;
    return false;
}

QString TitoloLancio(const QString& descrizioneFornitore, const QList<RigaTitolo>& righe)
{
    QStringList prefissi;
    auto prefisso = [&](const QString& seriale) {
        if (seriale.size() >= 5) prefissi << seriale.left(5);
    };
    for (const RigaTitolo& r : righe) {
        if (RigaDiMaterie(r.Note)) {
            prefisso(r.Seriale);
            continue;
        }
        for (const QString& tag : TagChiusi(r.Note))
            if (tag.startsWith(kSer)) prefisso(PrimaParte(tag.mid(kSer.size())));
    }
    QString titolo = descrizioneFornitore.trimmed();
    if (prefissi.isEmpty()) return titolo;
    if (!titolo.isEmpty()) titolo += QLatin1Char('-');
    for (const QString& p : prefissi)
        if (titolo.size() <= 45) titolo += p + QLatin1Char(',');
    // The last character here is the "," of a prefix, or the "-" when the description left no room
    // for one, so the description itself is not cut.
    titolo.chop(1);
    return titolo;
}

} // namespace warf::tagriga
