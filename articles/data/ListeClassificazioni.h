// The classification lists the article pages keep in memory (CLASSIFICAZIONE1
// .. CLASSIFICAZIONE16: the value stored in an article is a row's
// DESCRIZIONE, shown beside its DESCRIZIONE1), read at the opening of a page.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace plat { class Transaction; }

namespace warf {

class TTabXForm;

struct TVoceClassificazione {
    QString Codice;         // empty unless asked for
    QString Descrizione;
    QString Descrizione1;
    QString Descrizione2;   // read by LeggiVociClassificazione only
    QString Descrizione3;
};

// The rows of the lists `numeri`, each ordered by DESCRIZIONE, read in one
// statement on the context's main transaction; `conCodice` also reads
// CODICE. A list whose table cannot be read (missing in an old archive)
// comes back empty, the others whole. Every number asked is in the answer.
std::map<int, std::vector<TVoceClassificazione>> LeggiListeClassificazioni(TTabXForm& ctx, const std::vector<int>& numeri,
                                                                           bool conCodice);

// Every column of the rows of list `n` (CODICE, DESCRIZIONE, DESCRIZIONE1
// .. DESCRIZIONE3), ordered by DESCRIZIONE; only the rows whose
// CODICECOLLEGAMENTO is `*collegamento` when it is given. On the company
// archive in `tr` (started when needed); database errors reach the caller.
std::vector<TVoceClassificazione> LeggiVociClassificazione(TTabXForm& ctx, plat::Transaction& tr, int n,
                                                           const QString* collegamento);

// How an item of a classification drop-down reads: DESCRIZIONE filled with
// blanks or cut to 10 characters, " - ", DESCRIZIONE1.
QString TestoVoceClassificazione(const TVoceClassificazione& voce);

} // namespace warf
