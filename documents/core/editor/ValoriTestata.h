#pragma once
// What the texts of a header page become in the columns of its one UPDATE,
// and the column list of that UPDATE.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "framework/db/ErroreSql.h"

namespace warf {

class TAmbitoScrittura;

// The text as typed, NULL when empty (TestoONull of the register template
// writes the quotes as accents).
QVariant TestoTalQuale(const QString& testo);
// A displayed date ("dd/MM/yyyy"), NULL when empty or not a date.
QVariant DataONull(const QString& testo);
// A date that is set (DataImpostata), NULL otherwise.
QVariant DataONull(const QDate& data);
// A displayed amount (decimal comma) as a number, NULL when empty or not a
// number; `soloPrimaVirgola` reads only the first comma as the decimal one
// (the exchange rate).
QVariant NumeroONull(const QString& testo, bool soloPrimaVirgola = false);
// The date typed as day/month/year (TestoInData); a null date when empty or
// not set.
QDate DataDigitata(const QString& testo);
// The leading digits of a document number: "0" to "9" from the first
// character up to the first other one.
int CifreIniziali(const QString& numero);

// The columns of a header UPDATE with their values, in the order written.
class TColonneTestata {
public:
    void Metti(const char* colonna, const QVariant& valore) { Metti(QString::fromLatin1(colonna), valore); }
    void Metti(const QString& colonna, const QVariant& valore);
    const QStringList& Colonne() const { return colonne_; }
    const ParametriSql& Valori() const { return valori_; }
    // "UPDATE tabella SET ... WHERE ID = :ID" for the header `id` in the
    // scope; the rows it touched.
    qint64 Aggiorna(TAmbitoScrittura& ambito, const QString& tabella, const QString& id) const;

private:
    QStringList colonne_;
    ParametriSql valori_;
};

} // namespace warf
