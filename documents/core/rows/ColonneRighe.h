#pragma once
// The column table of a document's rows: one entry per column the row
// editor loads, shows and writes back. The grid's titles, what the user may
// edit, which texts are stored with the quote rule, which amounts are shown
// VAT-inclusive and which columns are recomputed when a column changes all
// come from it; each document kind gives its own table.
#include <QString>
#include <QStringList>
#include <vector>

namespace warf {

// When a column belongs to the rows of a document.
enum TInclusioneColonna : unsigned {
    IncSempre = 0,
    // Only on the outgoing kind of the document (not on the incoming one).
    IncSoloUscita = 1u << 0,
    // Only when the rows carry the number of packages.
    IncSoloConColli = 1u << 1,
    // Only on the incoming kind of the document (not on the outgoing one).
    IncSoloCarico = 1u << 2,
};

struct TColonnaRiga {
    QString Nome;
    QString Titolo;
    // A text the user types: a "'" is stored as "´".
    bool Testo = false;
    // Never typed into: written only by the row core (numbering, order links).
    bool SolaLettura = false;
    // A price or amount shown VAT-inclusive when the document shows amounts so.
    bool Ivato = false;
    // TInclusioneColonna flags.
    unsigned Inclusione = IncSempre;
    // The columns computed again when this one changes.
    QStringList Ricalcola;
    // Kept in the rows but not shown by the grid.
    bool Nascosta = false;
};

using TColonneRighe = std::vector<TColonnaRiga>;

// The entries of the kinds' column tables: a plain column, a typed text
// (the quote rule), one only the row core writes, and a factor of the row
// amount (changing it recomputes IMPORTO), shown VAT-inclusive when asked.
inline TColonnaRiga ColonnaRiga(const char* nome, const QString& titolo, unsigned inclusione = IncSempre)
{
    TColonnaRiga c;
    c.Nome = QString::fromLatin1(nome);
    c.Titolo = titolo;
    c.Inclusione = inclusione;
    return c;
}

inline TColonnaRiga ColonnaTesto(const char* nome, const QString& titolo)
{
    TColonnaRiga c = ColonnaRiga(nome, titolo);
    c.Testo = true;
    return c;
}

inline TColonnaRiga ColonnaInterna(const char* nome, const QString& titolo)
{
    TColonnaRiga c = ColonnaRiga(nome, titolo);
    c.SolaLettura = true;
    return c;
}

inline TColonnaRiga ColonnaFattore(const char* nome, const QString& titolo, bool ivato = false)
{
    TColonnaRiga c = ColonnaRiga(nome, titolo);
    c.Ivato = ivato;
    c.Ricalcola = {QStringLiteral("IMPORTO")};
    return c;
}

// The columns every document's rows start with, in grid order: number,
// article codes, description, unit, the amount's factors and the amount,
// VAT code, agent's commission and agent, notes. `ivati`: price and amount
// shown VAT-inclusive when the document shows amounts so; `quantita`: the
// kind's quantity column.
inline TColonneRighe ColonneArticoloRiga(bool ivati, const char* quantita = "QUANTITAINCIFRE")
{
    TColonnaRiga importo = ColonnaRiga("IMPORTO", QStringLiteral("Importo"));
    importo.Ivato = ivati;
    return {
        ColonnaInterna("NRIGA", QStringLiteral("N.")),
        ColonnaTesto("CODICEARTICOLO", QStringLiteral("Codice Articolo")),
        ColonnaTesto("ESTENSIONECODICE", QStringLiteral("Est.")),
        ColonnaTesto("CODICEARTICOLOCLIFOR", QStringLiteral("Cod. Art. Cli./For.")),
        ColonnaTesto("DESCRIZIONE", QStringLiteral("Descrizione")),
        ColonnaTesto("UDM", QStringLiteral("UDM")),
        ColonnaFattore(quantita, QStringLiteral("Quantità")),
        ColonnaFattore("PREZZOUNITARIO", QStringLiteral("Prezzo"), ivati),
        ColonnaFattore("SCONTO", QStringLiteral("% Sc. 1")),
        ColonnaFattore("SCONTO2", QStringLiteral("% Sc. 2")),
        ColonnaFattore("SCONTO3", QStringLiteral("% Sc. 3")),
        importo,
        ColonnaRiga("CODIVA", QStringLiteral("Cod. IVA")),
        ColonnaRiga("PERCPROVVIGIONE", QStringLiteral("% Provv. agente")),
        ColonnaRiga("AGENTE", QStringLiteral("Agente")),
        ColonnaTesto("NOTE", QStringLiteral("Note")),
    };
}

// The entry of a column, nullptr when the table has none.
inline const TColonnaRiga* TrovaColonna(const TColonneRighe& colonne, const QString& nome)
{
    for (const TColonnaRiga& c : colonne)
        if (c.Nome.compare(nome, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The columns that belong to the rows of a document of that kind.
inline TColonneRighe ColonneIncluse(const TColonneRighe& colonne, bool carico, bool conColli)
{
    TColonneRighe r;
    for (const TColonnaRiga& c : colonne) {
        if ((c.Inclusione & IncSoloUscita) && carico) continue;
        if ((c.Inclusione & IncSoloCarico) && !carico) continue;
        if ((c.Inclusione & IncSoloConColli) && !conColli) continue;
        r.push_back(c);
    }
    return r;
}

} // namespace warf
