#pragma once
// The personalisation-model tags of a customer's notes:
// "<MODELLO PERSONALIZZAZIONI: model; LINEA: line; TIPODOC: type>". A tag
// counts when it names both a model and a line; without TIPODOC it applies
// to every document type of its line.
#include <QString>
#include <memory>
#include <vector>

namespace warf {

class TModelloPersTag {
public:
    QString Modello, Linea, TipoDoc;

    void Azzera();
    // True with the trimmed value when the item's trimmed, upper-cased key
    // equals `chiave` (given in upper case).
    static bool LeggiVoce(const QString& voce, const QString& chiave, QString& valore);
    // Fills the fields from one tag text; true when model and line are set.
    // A key given twice keeps its last value; other keys are ignored.
    bool LeggiTag(const QString& tag);
};

class TModelloPersTagList {
public:
    int Count() const { return static_cast<int>(tags_.size()); }
    TModelloPersTag& Items(int indice) const { return *tags_.at(static_cast<size_t>(indice)); }
    // Takes ownership of the tag.
    void Aggiungi(std::unique_ptr<TModelloPersTag> tag) { tags_.push_back(std::move(tag)); }
    void Clear() { tags_.clear(); }
    // Appends one tag per valid tag of the notes, in text order.
    void CaricaDaNote(const QString& note);

private:
    std::vector<std::unique_ptr<TModelloPersTag>> tags_;
};

// The model a customer's notes ask for on a line and document type: an
// untyped tag of the line wins over typed ones (the last untyped one); else
// the first tag of the line with that type. Line and type are compared in
// upper case. False, with an empty model, when no tag applies.
bool ModelloPersDaNote(const QString& note, const QString& linea, const QString& tipoDoc, QString& modello);

} // namespace warf
