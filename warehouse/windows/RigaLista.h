#pragma once
// The read-only page of a register shows the current row of its list: it
// follows the list's scrolls and reloads, and each field shows its column
// of the row.
#include <QObject>
#include <QString>
#include <exception>

#include "platform/data/Dataset.h"

namespace warf {

// Runs `mostra` now and after every scroll and reload of `lista`, for as
// long as `pagina` lives.
template <class F>
void SeguiLista(QObject* pagina, plat::Dataset* lista, F mostra)
{
    QObject::connect(lista, &plat::Dataset::afterScroll, pagina, mostra);
    QObject::connect(lista, &plat::Dataset::dataReset, pagina, mostra);
    mostra();
}

// `colonna` of the current row of `lista` as `testo(dataset, colonna)`
// writes it; empty when there is no list or no row, or the list lacks the
// column.
template <class T>
QString TestoRigaCorrente(plat::Dataset* lista, const QString& colonna, T testo)
{
    if (!lista || !lista->active() || lista->isEmpty()) return QString();
    try {
        return testo(*lista, colonna);
    } catch (const std::exception&) {
        return QString();
    }
}

} // namespace warf
