/*
 * Turns header page texts into column values and gathers them for one UPDATE. An empty or
 * unreadable text becomes an invalid QVariant, which stands for NULL. Metti collects the pairs;
 * Aggiorna adds the ID and runs the statement.
 */
#include "documents/core/editor/ValoriTestata.h"

#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

// ---------------------------------------------------------------- value forms

QVariant TestoTalQuale(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }

QVariant DataONull(const QString& testo)
{
    QDate d;
    if (testo.trimmed().isEmpty() || !plat::strToDate(testo.trimmed(), d) || !d.isValid()) return QVariant();
    return QVariant(d);
}

QVariant DataONull(const QDate& data) { return DataImpostata(data) ? QVariant(data) : QVariant(); }

QVariant NumeroONull(const QString& testo, bool soloPrimaVirgola)
{
    QString t = testo.trimmed();
    if (t.isEmpty()) return QVariant();
    bool ok = false;
    double v = 0;
    if (soloPrimaVirgola) {
        const int i = t.indexOf(QLatin1Char(','));
        if (i >= 0) t[i] = QLatin1Char('.');
        v = t.toDouble(&ok);
    } else {
        ok = plat::strToFloat(t, v);
    }
    return ok ? QVariant(v) : QVariant();
}

QDate DataDigitata(const QString& testo)
{
    const QDate d = TestoInData(testo.trimmed());
    return DataImpostata(d) ? d : QDate();
}

// "0071/B" gives 4, "A71" and an empty text give 0; the range test leaves out non-ASCII digits.
int CifreIniziali(const QString& numero)
{
    int n = 0;
    while (n < numero.size() && numero[n] >= QLatin1Char('0') && numero[n] <= QLatin1Char('9')) ++n;
    return n;
}

void TColonneTestata::Metti(const QString& colonna, const QVariant& valore)
{
    colonne_ << colonna;
    valori_.emplace_back(colonna, valore);
}

qint64 TColonneTestata::Aggiorna(TAmbitoScrittura& ambito, const QString& tabella, const QString& id) const
{
    // The ID goes into a copy, so the collected values stay unchanged and it never enters
    // colonne_, the SET list.
    ParametriSql v = valori_;
    v.emplace_back(QStringLiteral("ID"), id.toLongLong());
    return ambito.Esegui(TestoAggiornamento(tabella, colonne_, {QStringLiteral("ID")}), v);
}

} // namespace warf
