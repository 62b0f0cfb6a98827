#pragma once
// Which price exceptions hold for an article of a document: the rule, as one
// statement over the exceptions of the person kind (customers or
// suppliers), and the count the article page and the document editors use.
// The exceptions are maintained outside the module; this only reads them.
#include <QDate>
#include <QHash>
#include <QString>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Statement;
class Transaction;
}

namespace warf {

class TTabXForm;

// One kind of exceptions: the tables and captions of its person.
struct TTipoEccezioni {
    bool Clienti;               // customers ("C") or suppliers
    QString Tabella;            // ECCEZIONI or ECCEZIONIF
    QString ColonnaPersona;     // CODICECLIENTE or CODICEFORNITORE
    QString TabellaEsclusi;     // ECCESCL or ECCESCLF
    QString EtichettaPersona;   // the filter label
    QString TitoloPersona;      // the detail caption of the person column
    int SituazioneGriglia;      // layout situation of the exceptions grid
};

// The kind of a TipoPersona: "C" customers, any other value suppliers.
const TTipoEccezioni& TipoEccezioni(const QString& tipoPersona);

// Whom and when the exceptions are looked up for. An empty person or price
// model is "none"; a null date matches nothing.
struct TFiltroEccezioni {
    QString Persona;
    QString ModelloPrezzo;
    QDate Data;
};

// The article side of the rule: its code and its classifications 1 and 2
// (empty: not set). The extension is never compared.
struct TArticoloEccezioni {
    QString Codice;
    QString Classificazione1;
    QString Classificazione2;
};

// The document date of the filter, written "dd/MM/yyyy"; a null date when
// the text is empty or not a valid date.
QDate DataFiltroEccezioni(const QString& testo);

// The statement selecting `colonne` (an expression list over the table,
// which has no alias: the grid qualifies its sort with the table's name)
// from the exceptions of the kind that hold for the article: all six
// conditions in one WHERE, every value a parameter (see
// ParametriEccezioni); which classification forms it lists follows from
// the classifications the article has. Each exception appears at most once.
// Without `esclusioni` conditions 2 and 3 (the excluded persons and price
// models) are left out: for a count that takes the excluded exceptions
// away by TEscluseEccezioni.
QString TestoEccezioniApplicabili(const TTipoEccezioni& tipo, const QString& colonne,
                                  const TArticoloEccezioni& articolo, bool esclusioni = true);
ParametriSql ParametriEccezioni(const TFiltroEccezioni& filtro, const TArticoloEccezioni& articolo);

// The exceptions of the kind that would hold under the filter, for some
// article, but whose exclusions name its person or price model: read once
// through the exclusion tables, so that the counts of many articles under
// one filter leave out the look-up of both exclusion tables for every
// exception they reach. Conta gives, of these, the ones the article's own
// code or its classification forms reach (as TestoEccezioniApplicabili
// matches them: texts equal but for trailing blanks, an absent
// classification NULL).
class TEscluseEccezioni {
public:
    // Reads them on `st` (its transaction started). Raises plat::DbError.
    void Carica(plat::Statement& st, const TTipoEccezioni& tipo, const TFiltroEccezioni& filtro);
    int Conta(const TArticoloEccezioni& articolo) const;

private:
    QHash<QString, int> perArticolo_;   // article exceptions by their article
    QHash<QString, int> perClassi_;     // classification exceptions by their pair
};

// The classifications 1 and 2 of the article from ANAMAG by code and
// extension (empty when the article is missing).
TArticoloEccezioni LeggiArticoloEccezioni(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                          const QString& estensione);
// The same on a statement of the caller (kept prepared between calls; its
// transaction started).
TArticoloEccezioni LeggiArticoloEccezioni(plat::Statement& st, const QString& codice, const QString& estensione);

// The number of exceptions of the kind that hold for the article (read
// from ANAMAG) under the filter; 0 without a valid date, with no statement
// run. Raises plat::DbError when the archive refuses a statement.
int ContaEccezioniArticolo(plat::Database& db, plat::Transaction& tr, const TTipoEccezioni& tipo,
                           const TFiltroEccezioni& filtro, const QString& codice, const QString& estensione);

// Fills the EccezioniPrezzi entry of the openers' registry: counting for
// the article page (customers, no person, today) and showing the window
// on the article.
void RegistraEccezioniPrezzi();

} // namespace warf
