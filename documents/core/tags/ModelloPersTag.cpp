/*
 * Parses personalisation tags out of a customer's notes and picks the model for a line and
 * document type. ModelloPersDaNote fills a temporary list through CaricaDaNote, which keeps the
 * tags LeggiTag accepts, and then makes one pass over it. The splitting into tags and key/value
 * items is left to the helpers of TagNote.h.
 */
#include "documents/core/tags/ModelloPersTag.h"

#include <map>

#include "documents/core/tags/TagNote.h"

namespace warf {

namespace {
const QString kModello = QStringLiteral("MODELLO PERSONALIZZAZIONI");
const QString kLinea = QStringLiteral("LINEA");
const QString kTipoDoc = QStringLiteral("TIPODOC");
} // namespace

void TModelloPersTag::Azzera()
{
    Modello.clear();
    Linea.clear();
    TipoDoc.clear();
}

bool TModelloPersTag::LeggiVoce(const QString& voce, const QString& chiave, QString& valore)
{
    // Just the first item of the text is looked at, and `valore` is left unchanged when the answer
    // is false.
    const auto voci = tagnote::VociTag(voce);
    if (voci.empty() || !tagnote::ChiaveUguale(voci.front().first, chiave))
        return false;
    valore = voci.front().second;
    return true;
}

bool TModelloPersTag::LeggiTag(const QString& tag)
{
    // Clearing first stops a reused object from keeping a line or type that the new tag does not
    // give.
    Azzera();
    for (const auto& [chiave, valore] : tagnote::VociTag(tag)) {
        if (tagnote::ChiaveUguale(chiave, kModello))
            Modello = valore;
        else if (tagnote::ChiaveUguale(chiave, kLinea))
            Linea = valore;
        else if (tagnote::ChiaveUguale(chiave, kTipoDoc))
            TipoDoc = valore;
    }
    return !Modello.isEmpty() && !Linea.isEmpty();
}

void TModelloPersTagList::CaricaDaNote(const QString& note)
{
    // The list is not cleared first, so a second call adds to what is already there.
    for (const QString& testo : tagnote::TagsDelTesto(note)) {
        auto tag = std::make_unique<TModelloPersTag>();
        if (tag->LeggiTag(testo))
            Aggiungi(std::move(tag));
    }
}

bool ModelloPersDaNote(const QString& note, const QString& linea, const QString& tipoDoc, QString& modello)
{
    modello.clear();
    TModelloPersTagList lista;
    lista.CaricaDaNote(note);
    const QString lineaM = linea.toUpper();
    bool lineaTrovata = false;
    std::map<QString, QString> perTipo;
    for (int i = 0; i < lista.Count(); ++i) {
        const TModelloPersTag& t = lista.Items(i);
        if (t.Linea.toUpper() != lineaM)
            continue;
        lineaTrovata = true;
        // Untyped tags do not enter perTipo, so an empty `tipoDoc` can be answered by an untyped
        // tag alone.
        if (t.TipoDoc.isEmpty())
            modello = t.Modello;
        else
            perTipo.emplace(t.TipoDoc.toUpper(), t.Modello);  // the first one stays
    }
    if (!lineaTrovata)
        return false;
    // An empty model can stand for "no untyped tag" because LeggiTag refuses tags without a model.
    if (!modello.isEmpty())
        return true;
    const auto it = perTipo.find(tipoDoc.toUpper());
    if (it == perTipo.end())
        return false;
    modello = it->second;
    return true;
}

} // namespace warf
