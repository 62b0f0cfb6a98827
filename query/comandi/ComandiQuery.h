#pragma once
// The texts the commands of the query window write: the conditions of the
// definition keys (parentheses, range, value), the ORDER BY lines of an
// answer built from its column codes, the lines of a memo in the
// one-record view and the removal of a joined table from the definition.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/Dataset.h"
#include "query/IBFQuer.h"

namespace warf {

// Fields whose bounds and values are written without quotes.
// Fields that get the date form of the range and value dialogs.
bool ETipoData(plat::FieldType tipo);

// A typed value as it enters a condition: on a numeric field a text that
// reads as a number (decimal comma or point) is written with a point;
// anything else is written quoted, its apostrophes doubled.
QString ValoreCondizione(const QString& valore, bool numerico);
// True when the text reads as a number with a decimal comma or point.
bool LeggiNumero(const QString& testo, double* valore = nullptr);

// F4: "(" on an empty condition, ")" appended when it begins with "(",
// else "(" in front; `apriCella` tells whether the cell opens for typing.
QString CondizioneParentesi(const QString& condizione, bool& apriCella);
// F6: the condition of the bounds (either may be empty); both empty leave
// `attuale` unchanged.
QString CondizioneRange(const QString& nome, plat::FieldType tipo, const QString& basso, const QString& alto,
                        const QString& attuale);
// F10: the condition of one value.
QString CondizioneValore(const QString& nome, plat::FieldType tipo, const QString& valore);
// The check of the range dialog: numeric bounds compare as numbers (and
// must read as numbers), date bounds as dates (and must read as dates),
// other bounds as texts; an empty bound always passes.
bool RangeValido(bool formaData, bool numerico, const QString& basso, const QString& alto);
// A typed date (day/month/year, two- or four-digit year); invalid when the
// text does not read as one.
QDate LeggiData(const QString& testo);

// The answer's statement without its final ORDER BY (the lines from the
// last one holding "ORDER BY" on); unchanged when there is none.
QStringList SenzaOrdinamento(const QStringList& righe);
// The ORDER BY lines of the column codes (one per answer column, in
// column order): empty when no code names a sort place.
QStringList RigheOrdinamento(const std::vector<int>& codici);

// The lines of a memo in the one-record view: at most `larghezza`
// characters, broken at blanks (a word that does not fit starts the next
// line, a longer word is cut), CR LF or LF ending a line.
QStringList RigheTesto(const QString& testo, int larghezza = 100);

// The join letter of each link row after the header named `nome`.
QStringList LettereTabella(const std::vector<TRigaQuery>& righe, const QString& nome);
// Whether a condition of the definition goes through one of the letters
// (another table is joined through this one).
bool TabellaUsata(const std::vector<TRigaQuery>& righe, const QStringList& lettere);
// The definition without the header named `nome` and the rows (links and
// fields) of its letters.
std::vector<TRigaQuery> SenzaTabella(const std::vector<TRigaQuery>& righe, const QString& nome,
                                     const QStringList& lettere);

// Rewrites the definition rows of a memory table (numbered as given).
void ScriviRighe(plat::MemTable& tabella, const std::vector<TRigaQuery>& righe);

} // namespace warf
