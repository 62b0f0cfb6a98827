#pragma once
// The packing tags of an article's notes, as the order editors read them:
// pieces per package ("<PzPerImballo=") and packages per pallet
// ("<CtPerPallet="), each a whole number up to the next ">".
#include <QString>

namespace warf {

// The whole number after `tag` up to the next ">" (to the end when none
// follows): -1 when the tag is missing, 0 when the value is not a whole
// number.
qint64 ValoreTagImballo(const QString& note, const QString& tag);

// Pieces per package and packages per pallet of the notes; a missing tag or
// a value that is not a whole number gives 0.
void LeggiTagImballo(const QString& note, qint64& pezziPerImballo, qint64& cartoniPerPallet);

// The pallet count shown for a row: from the article notes' tags
// "<CtPerPallet=n>" (cartons per pallet) and "<PzPerImballo=m>" (pieces per
// carton), the whole quantity over n x m as "N° pallet: " and the count
// with two decimals at most; empty when a tag is missing, a value is not
// above 0, the quantity is not a whole number or the count is 0.
QString TestoNumeroPallet(const QString& noteArticolo, const QString& quantita);

} // namespace warf
