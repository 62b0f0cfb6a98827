/*
 * Keeps rows as lists of values lined up with a column list that is fixed at construction. Values
 * enter through Imposta, which finds the column by name and passes them through Adatta, so what
 * Valore returns already has the column's type, width or decimals. Whatever cannot be fitted is
 * held as null, and Vuota relies on that to recognise an empty row.
 */
#include "documents/elab/RigheAppoggio.h"

#include <QDate>
#include <QDateTime>

#include "framework/util/Testo.h"

namespace warf
{

namespace
{

using T = TRigheAppoggio::Tipo;

TRigheAppoggio::TCampo testo(const char* n, int larghezza) { return {QString::fromLatin1(n), T::Testo, larghezza}; }
TRigheAppoggio::TCampo decimale(const char* n, int decimali) { return {QString::fromLatin1(n), T::Decimale, decimali}; }
TRigheAppoggio::TCampo di(const char* n, T tipo) { return {QString::fromLatin1(n), tipo, 0}; }

// A number from a value that may be a text with the decimal comma.
bool numero(const QVariant& v, double& x)
{
    bool ok = false;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        x = s.toDouble(&ok);
    } else {
        x = v.toDouble(&ok);
    }
    return ok;
}

} // namespace

TRigheAppoggio::TRigheAppoggio(std::vector<TCampo> campi) : campi_(std::move(campi)) {}

TRigheAppoggio TRigheAppoggio::PerNota()
{
    // The unit price is a Virgola column, so it keeps all its decimals here, while the invoice's
    // is rounded to three. The quantity is QUANTITAINCIFRE here and QUANTITA there.
    return TRigheAppoggio({testo("CODICEARTICOLO", 30),
                           testo("ESTENSIONECODICE", 3),
                           testo("DESCRIZIONE", 50),
                           decimale("NUMERATA", 2),
                           testo("UDM", 4),
                           decimale("QUANTITAINCIFRE", 2),
                           di("PREZZOUNITARIO", T::Virgola),
                           decimale("SCONTO", 2),
                           decimale("SCONTO2", 2),
                           decimale("SCONTO3", 2),
                           decimale("IMPORTO", 2),
                           decimale("PERCPROVVIGIONE", 2),
                           di("AGENTE", T::Intero),
                           di("CODIVA", T::Intero),
                           di("NOTE", T::Memo),
                           testo("SERIALE", 40),
                           testo("UBICAZIONE", 20),
                           di("DATASCADENZA", T::Data),
                           di("RIFMOVORD", T::Intero),
                           testo("CODICECARTONE", 30),
                           testo("SERIALECARTONE", 30),
                           testo("SERIALECARTONEASSEGNATO", 30)});
}

TRigheAppoggio TRigheAppoggio::PerFattura()
{
    return TRigheAppoggio({testo("CODICEARTICOLO", 30), testo("ESTENSIONECODICE", 3), testo("DESCRIZIONE", 50),
                           testo("UDM", 4), decimale("QUANTITA", 2), decimale("PREZZOUNITARIO", 3),
                           decimale("SCONTO", 2), decimale("SCONTO2", 2), decimale("SCONTO3", 2),
                           decimale("IMPORTO", 2), di("CODIVA", T::Intero), di("NOTE", T::Memo), testo("SERIALE", 40),
                           testo("UBICAZIONE", 20), di("DATASCADENZA", T::Data), di("RIFMOVORD", T::Intero),
                           decimale("PERCPROVVIGIONE", 2), di("AGENTE", T::Intero)});
}

int TRigheAppoggio::Aggiungi()
{
    // Builds one null value per column, so the positions in the row match those in `campi_`.
    righe_.emplace_back(campi_.size());
    return int(righe_.size()) - 1;
}

// The match is exact, case included; -1 means the table has no such column.
int TRigheAppoggio::indice(const QString& campo) const
{
    for (size_t i = 0; i < campi_.size(); ++i)
        if (campi_[i].Nome == campo) return int(i);
    return -1;
}

// A null, an invalid value or a text of blanks gives null for every kind. The rest is converted by
// the column's kind, and a failed conversion of a number or date also gives null rather than 0 or
// an error.
QVariant TRigheAppoggio::Adatta(const TCampo& campo, const QVariant& valore)
{
    if (valore.isNull() || !valore.isValid()) return {};
    if (valore.typeId() == QMetaType::QString && valore.toString().trimmed().isEmpty()) return {};
    double x = 0;
    switch (campo.tipo) {
    // Measure 3 turns "ABCD" into "ABC"; the cut is silent.
    case T::Testo: return valore.toString().left(campo.Misura);
    case T::Memo: return valore.toString();
    case T::Decimale:
        if (!numero(valore, x)) return {};
        return Arrotonda(campo.Misura, x);
    case T::Virgola:
        if (!numero(valore, x)) return {};
        return x;
    case T::Intero:
        if (!numero(valore, x)) return {};
        // Rounded to the nearest whole number, not truncated: "2,5" is stored as 3.
        return qint64(qRound64(x));
    case T::Data: {
        // A date with time loses its time part.
        const QDate d = valore.typeId() == QMetaType::QDateTime ? valore.toDateTime().date() : valore.toDate();
        if (!d.isValid()) return {};
        return d;
    }
    }
    return {};
}

void TRigheAppoggio::Imposta(int riga, const QString& campo, const QVariant& valore)
{
    const int i = indice(campo);
    if (i < 0) return;
    // A row index out of range raises std::out_of_range, but only for a column that exists, since
    // an unknown name has already returned.
    righe_.at(size_t(riga))[size_t(i)] = Adatta(campi_[size_t(i)], valore);
}

QVariant TRigheAppoggio::Valore(int riga, const QString& campo) const
{
    const int i = indice(campo);
    return i < 0 ? QVariant() : righe_.at(size_t(riga))[size_t(i)];
}

// A row that was only given blanks or values that did not convert still counts as empty, as Adatta
// stored them as null.
bool TRigheAppoggio::Vuota(int riga) const
{
    for (const QVariant& v : righe_.at(size_t(riga)))
        if (!v.isNull()) return false;
    return true;
}

} // namespace warf
