// The purchase-order tag of incoming notes.
#include "documents/core/tags/TagPO.h"

namespace warf::tagnote {

const DescrittoreTag TagPO = {QStringLiteral("<PO:"), Qt::CaseSensitive, FineValore::ChiusuraObbligatoria,
                              ScritturaTag::SoloLettura};

std::optional<RiferimentiPO> LeggiRiferimentiPO(const QString& note)
{
    // Opening and case rule come from TagPO, so the descriptor steers this search; the need for a
    // closing ">" is coded by the test below.
    const qsizetype inizio = note.indexOf(TagPO.apertura, 0, TagPO.maiuscole);
    if (inizio < 0) return std::nullopt;
    const qsizetype dopo = inizio + TagPO.apertura.size();
    const qsizetype chiusura = note.indexOf(QLatin1Char('>'), dopo);
    if (chiusura < 0) return std::nullopt;
    RiferimentiPO r;
    // Upper-cased before the split, so both fields agree: "<PO:ab1;;cd2>" gives "AB1;;CD2" and the
    // items "AB1" and "CD2". Blanks are not trimmed.
    r.Testo = note.mid(dopo, chiusura - dopo).toUpper();
    r.Riferimenti = r.Testo.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return r;
}

} // namespace warf::tagnote
