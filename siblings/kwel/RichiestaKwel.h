#pragma once
// Reading what the module asks of the report library.
//
// The request text "<ZynForm><Tag>value</Tag>...</ZynForm>" is read element
// after element from the start: a value runs from its opening tag to the
// first following closing tag of the same name and is taken literally (it
// is not XML: "<" and "&" are plain characters). "Variabili" holds
// "Variabile" elements with "Nome" and "Testo", read the same way. Unknown
// tags are kept and ignored.
//
// The print-request file "StampaZyn" has one element a line; values are
// plain text where "&#N;" (and the five named XML entities) stand for one
// character.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "siblings/kwel/DatiKwel.h"

namespace kwel {

struct RichiestaKwel {
    QHash<QString, QString> tag;   // by name as written
    std::vector<std::pair<QString, QString>> variabili;

    QString valore(const QString& nome) const { return tag.value(nome); }
    bool uno(const QString& nome) const { return tag.value(nome).trimmed() == QLatin1String("1"); }
    bool contiene(const QString& nome) const { return tag.contains(nome); }

    static RichiestaKwel Leggi(const QString& testo);
};

// One element of the request file: a value, or children. A tree is freed
// one node at a time, never by nested destructors.
struct NodoKwel {
    NodoKwel() = default;
    ~NodoKwel();
    NodoKwel(const NodoKwel&) = delete;
    NodoKwel& operator=(const NodoKwel&) = delete;

    QString nome;
    QString valore;
    std::vector<std::unique_ptr<NodoKwel>> figli;
    const NodoKwel* figlio(const QString& n) const;
    QString testo(const QString& n) const { const NodoKwel* f = figlio(n); return f ? f->valore : QString(); }
};

// The deepest nesting a request file may have (the root "StampaZyn" is level
// 1; the module writes at most six).
constexpr int ProfonditaMassimaFileRichiesta = 32;

// Reads the file; nullptr (with `errore`) when it cannot be read, is no
// "StampaZyn" file or nests its elements deeper than the limit.
std::unique_ptr<NodoKwel> LeggiFileRichiesta(const QString& percorso, QString* errore);
QString DecodificaEntita(const QString& s);

// The print data of a request file: header fields as variables, rows as
// fields, constants as variables under their name and "Costanti." + name.
DatiKwel DatiDaFileRichiesta(const NodoKwel& radice);

} // namespace kwel
