/*
 * Defines the tag descriptors as constants and the three functions that work from them. TogliTag,
 * LeggiTag and ScriviTag take their matching, value end and writing rule from the descriptor
 * passed in, so a tag's behaviour is changed in its definition and not in a function. They keep no
 * state: the notes text is the sole thing modified, by TogliTag and ScriviTag. The last character
 * of an opening matters too, since "=" sends reading and rewriting to the helpers of TagNote.h,
 * while other openings are handled here.
 */
#include "documents/core/tags/DescrittoriTag.h"

#include "documents/core/tags/TagNote.h"

#include <algorithm>

namespace warf::tagnote {

namespace {

DescrittoreTag tecnica(const char* apertura)
{
    // Openings built here are matched in their exact case, and ScriviTag leaves the notes as they
    // are for them.
    return {QString::fromLatin1(apertura), Qt::CaseSensitive, FineValore::ChiusuraObbligatoria,
            ScritturaTag::SoloLettura};
}

// The name of a value tag: its opening without "<" and "=".
QString nome(const DescrittoreTag& d) { return d.apertura.mid(1, d.apertura.size() - 2); }

} // namespace

const DescrittoreTag TagPartenza = tecnica("<PARTENZA=");
const DescrittoreTag TagAspettoBeni = tecnica("<ASPETTOBENI=");
const DescrittoreTag TagTipoDocumento = tecnica("<TIPODOCUMENTO=");
const DescrittoreTag TagCausaleTrasporto = tecnica("<CAUSALETRASPORTO=");
const DescrittoreTag TagTrasportoACuraDel = tecnica("<TRASPORTO A CURA DEL=");
const DescrittoreTag TagNoteConsegna = tecnica("<NOTECONSEGNA=");
const DescrittoreTag TagDescrizione2NeiDoc = {QStringLiteral("<DESCRIZIONE2 NEI DOC=SI>"), Qt::CaseInsensitive,
                                              FineValore::Nessuna, ScritturaTag::SoloLettura};
const DescrittoreTag TagPercOneriTestata = {QStringLiteral("<PERCONERI="), Qt::CaseInsensitive,
                                            FineValore::ChiusuraOPenultimo, ScritturaTag::SpostatoInCoda};
const DescrittoreTag TagUdmStampaUdm2 = {QStringLiteral("<UDM_STAMPA:UDM2>"), Qt::CaseSensitive, FineValore::Nessuna,
                                         ScritturaTag::Accodato};
// The ">" inside both openings keeps them apart: "<UDM_STAMPA:UDM2>" is not found in
// "<UDM_STAMPA:UDM2_NdaQStd>".
const DescrittoreTag TagUdmStampaUdm2NdaQStd = {QStringLiteral("<UDM_STAMPA:UDM2_NdaQStd>"), Qt::CaseSensitive,
                                                FineValore::Nessuna, ScritturaTag::Accodato};

// The space after the colon belongs to the opening, so "<XML.CAUSALE:x>" without it is not
// recognised.
const DescrittoreTag TagCausaleXML = {QStringLiteral("<XML.CAUSALE: "), Qt::CaseInsensitive,
                                      FineValore::ChiusuraObbligatoria, ScritturaTag::SpostatoInCoda};
const DescrittoreTag TagElementiRettificati = {QStringLiteral("<ELEMENTI_RETTIFICATI: "), Qt::CaseInsensitive,
                                               FineValore::ChiusuraObbligatoria, ScritturaTag::SpostatoInCoda};
const DescrittoreTag TagEmittenteComeCedente = {QStringLiteral("<TD16EMITTENTE_COME_CEDENTE>"), Qt::CaseSensitive,
                                                FineValore::Nessuna, ScritturaTag::Accodato};

std::optional<QString> TogliTag(QString& note, const DescrittoreTag& d, bool tutte)
{
    const qsizetype inizio = note.indexOf(d.apertura, 0, d.maiuscole);
    if (inizio < 0) return std::nullopt;
    if (d.fine == FineValore::Nessuna) {
        note.remove(inizio, d.apertura.size());
        // Each removal pulls the following text back to position i, so the search resumes there
        // and adjacent copies are not skipped.
        if (tutte)
            for (qsizetype i = note.indexOf(d.apertura, 0, d.maiuscole); i >= 0; i = note.indexOf(d.apertura, i, d.maiuscole))
                note.remove(i, d.apertura.size());
        return QString();
    }
    const qsizetype valore = inizio + d.apertura.size();
    qsizetype fine = note.indexOf(QLatin1Char('>'), valore);
    if (fine < 0) {
        // This return comes before the notes are changed, so an unclosed tag that does not count
        // stays in the text.
        if (d.fine == FineValore::ChiusuraObbligatoria) return std::nullopt;
        // Without ">" the last character plays the part of the closing one: "<PERCONERI=12,5"
        // gives "12," and all 15 characters are removed below.
        fine = note.size() - 1;
    }
    const QString testo = note.mid(valore, fine - valore);
    note.remove(inizio, fine - inizio + 1);
    return testo;
}

std::optional<QString> LeggiTag(const QString& note, const DescrittoreTag& d)
{
    if (d.fine == FineValore::Nessuna) {
        if (note.contains(d.apertura, d.maiuscole)) return QString();
        return std::nullopt;
    }
    // Openings such as "<XML.CAUSALE: " are searched literally here, because nome() would leave
    // the colon in the name.
    if (!d.apertura.endsWith(QLatin1Char('='))) {
        // "<NAME: value>": the value from the opening to the first ">".
        const qsizetype inizio = note.indexOf(d.apertura, 0, d.maiuscole);
        if (inizio < 0) return std::nullopt;
        const qsizetype valore = inizio + d.apertura.size();
        qsizetype fine = note.indexOf(QLatin1Char('>'), valore);
        if (fine < 0) {
            if (d.fine == FineValore::ChiusuraObbligatoria) return std::nullopt;
            // The lower bound keeps the length from going negative when the opening ends the text;
            // mid() takes a negative length as "up to the end".
            fine = std::max(valore, note.size() - 1);
        }
        return note.mid(valore, fine - valore);
    }
    // The value-end rule of the descriptor is translated into the one CercaTagValore takes, so
    // both reading paths treat a missing ">" alike.
    const TagValore t =
        CercaTagValore(note, nome(d), d.maiuscole,
                       d.fine == FineValore::ChiusuraObbligatoria ? FineSenzaChiusura::Nessuno : FineSenzaChiusura::Penultimo);
    if (!t.trovato) return std::nullopt;
    return t.valore;
}

void ScriviTag(QString& note, const DescrittoreTag& d, const QString& valore)
{
    switch (d.scrittura) {
    case ScritturaTag::SoloLettura:
        return;
    case ScritturaTag::Accodato:
        note += d.fine == FineValore::Nessuna ? d.apertura : d.apertura + valore + QLatin1Char('>');
        return;
    case ScritturaTag::SpostatoInCoda:
        if (d.apertura.endsWith(QLatin1Char('='))) {
            // An old tag without ">" is dropped to the end of the text here, whereas LeggiTag
            // stops one character earlier.
            SettaTagValoreInCoda(note, nome(d), valore, FineSenzaChiusura::FineTesto);
            return;
        }
        // "<NAME: value>": the old tag goes from its "<" through its ">",
        // or to the end of the notes when it has none.
        if (const qsizetype inizio = note.indexOf(d.apertura, 0, d.maiuscole); inizio >= 0) {
            const qsizetype fine = note.indexOf(QLatin1Char('>'), inizio + d.apertura.size());
            // Example: writing y into "a<XML.CAUSALE: x>b" removes 16 characters from position 1,
            // and the text becomes "ab<XML.CAUSALE: y>".
            note.remove(inizio, fine < 0 ? note.size() - inizio : fine - inizio + 1);
        }
        note += d.apertura + valore + QLatin1Char('>');
        return;
    }
}

} // namespace warf::tagnote
