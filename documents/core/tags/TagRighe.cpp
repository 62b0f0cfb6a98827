/*
 * Writes row tags from descriptors and works out two values from the data of a note. A descriptor
 * holds the opening, whether a value follows and the placing rule; ScriviTagRiga builds the text
 * through TestoTagRiga and then acts on that rule, so a new tag with a known rule needs only a
 * descriptor. ArticoloDelleNote reads back what the "<ART:" descriptor writes, but spells the name
 * itself, so the two must stay in step.
 */
#include "documents/core/tags/TagRighe.h"

namespace warf::tagriga {

const DescrittoreTagRiga TagDescAgg = {QStringLiteral("<DESC. AGG.>"), false, PosizioneTag::DopoCR};
const DescrittoreTagRiga TagEsclFatt = {QStringLiteral("<ESCL. FATT.>"), false, PosizioneTag::DopoCR};
const DescrittoreTagRiga TagQUdm2Stampa = {QStringLiteral("<Q UDM2="), true, PosizioneTag::SostituitoONuovaRiga};
// Differs from the printed-document tag only by ":" in place of "=", which keeps a search for one
// from hitting the other.
const DescrittoreTagRiga TagQUdm2Comanda = {QStringLiteral("<Q UDM2:"), true, PosizioneTag::Accodato};
const DescrittoreTagRiga TagUdm2Comanda = {QStringLiteral("<UDM2:"), true, PosizioneTag::Accodato};
const DescrittoreTagRiga TagComandaArt = {QStringLiteral("<ART:"), true, PosizioneTag::Accodato};
const DescrittoreTagRiga TagComandaFin = {QStringLiteral("<FIN:"), true, PosizioneTag::Accodato};
const DescrittoreTagRiga TagComandaLav = {QStringLiteral("<LAV:"), true, PosizioneTag::Accodato};
const DescrittoreTagRiga TagComandaSer = {QStringLiteral("<SER:"), true, PosizioneTag::Accodato};

QString TestoTagRiga(const DescrittoreTagRiga& d, const QString& valore)
{
    // A tag without a value ignores `valore`.
    return d.conValore ? d.apertura + valore + QLatin1Char('>') : d.apertura;
}

void ScriviTagRiga(QString& note, const DescrittoreTagRiga& d, const QString& valore)
{
    const QString tag = TestoTagRiga(d, valore);
    switch (d.posizione) {
    // Nothing is searched for under this rule or the next, so writing twice leaves two tags; only
    // the replacing rule can be repeated without growth.
    case PosizioneTag::Accodato:
        note += tag;
        return;
    case PosizioneTag::DopoCR:
        if (!note.isEmpty()) note += QLatin1Char('\r');
        note += tag;
        return;
    case PosizioneTag::SostituitoONuovaRiga: {
        const int i = note.indexOf(d.apertura);
        if (i >= 0) {
            const int inizio = i + int(d.apertura.size());
            const int fine = note.indexOf(QLatin1Char('>'), inizio);
            // In "A<Q UDM2=5>B" the value starts at 9 and ">" stands at 10, so writing "12" gives
            // "A<Q UDM2=12>B". With no ">" the value is taken to run to the end of the notes, and
            // the closing is added below.
            note.replace(inizio, (fine < 0 ? int(note.size()) : fine) - inizio, valore);
            if (fine < 0) note += QLatin1Char('>');
            return;
        }
        if (!note.isEmpty()) note += QStringLiteral("\r\n");
        note += tag;
        return;
    }
    }
}

QString ValoreConDettaglio(const QString& codice, const QString& dettaglio)
{
    return dettaglio.isEmpty() ? codice : codice + QLatin1Char(';') + dettaglio;
}

SoggettoLavorazioni SoggettoDelleLavorazioni(const TestataLavorazioni& t)
{
    auto tipo = [](const QString& v) { return v.trimmed().isEmpty() ? QStringLiteral("C") : v.trimmed(); };
    if (t.SoggettoLav.trimmed() == QLatin1String("A")) return {t.Soggetto.trimmed(), tipo(t.TipoCliForCollegato)};
    const QString k = tipo(t.TipoCliFor);
    // Only "F" selects the supplier; another kind takes the customer but is still returned as the
    // type.
    return {(k == QLatin1String("F") ? t.Fornitore : t.Cliente).trimmed(), k};
}

QString ArticoloDelleNote(const QString& note)
{
    // Works backwards over complete tags: in "<ART:A1><ART:B2;SER:9><LAV:x>" the last two are
    // passed over and "A1" is returned.
    int fine = int(note.lastIndexOf(QLatin1Char('>')));
    while (fine >= 0) {
        // The tag closing at `fine`: back to its "<"; a ">" first ends the scan.
        int inizio = fine - 1;
        while (inizio >= 0 && note[inizio] != QLatin1Char('<')) {
            // A stray ">" ends the whole search, not just this tag: "<ART:A1> x>" gives an empty
            // result.
            if (note[inizio] == QLatin1Char('>')) return QString();
            --inizio;
        }
        if (inizio < 0) return QString();
        const QString contenuto = note.mid(inizio + 1, fine - inizio - 1);
        if (contenuto.startsWith(QStringLiteral("ART:")) && !contenuto.contains(QStringLiteral("SER:")))
            return contenuto.mid(4);
        // The test for 0 is essential: lastIndexOf takes -1 as the last character, so a skipped
        // tag at the start of the notes would restart the scan from the end without ever
        // finishing.
        fine = inizio > 0 ? int(note.lastIndexOf(QLatin1Char('>'), inizio - 1)) : -1;
    }
    return QString();
}

} // namespace warf::tagriga
