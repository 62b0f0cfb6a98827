#pragma once
// The EAN-13 check of a code, the chain of articles that one customer's
// production derives from each other, and the unique constraint under
// which random codes are issued.
#include <QString>
#include <QStringList>
#include <vector>

#include "framework/db/Schema.h"

namespace warf {

// 13 characters, the first 12 digits and the 13th their EAN-13 check digit
// (TDataModuleWarf::CalcolaDigitEAN).
bool CodiceEAN13Valido(const QString& codice);

// A processing step of an article and its component codes (DISTART order).
struct TDistLavCatenaTuvo {
    int IdDistLav = 0;
    QStringList Componenti;
};

// An article of a chain with its processing steps (DISTLAV order).
struct TArticoloCatenaTuvo {
    QString Codice;
    std::vector<TDistLavCatenaTuvo> Lavorazioni;
};

// From the farthest predecessor collected to the given article.
struct TCatenaTuvo : public std::vector<TArticoloCatenaTuvo> {};

// The unique index on RANDOMCODE.CODICE (RANDOMCODE_CODICEUNIVOCO): a code
// is issued only by a successful insert under it, so two users drawing at
// the same time can never both get the same code.
void DichiaraSchemaCodiciRandom(Schema& schema);

} // namespace warf
