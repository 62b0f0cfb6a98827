#pragma once
// An answer column of the print tests.
#include "query/print/ProgettiLST.h"

namespace prova_stampa {

inline warf::TColonnaStampa col(const QString& nome, plat::FieldType t, int w, int ragg = 0, bool tot = false,
                                int dec = 0)
{
    warf::TColonnaStampa c;
    c.Nome = nome;
    c.Etichetta = nome;
    c.Tipo = t;
    c.Larghezza = w;
    c.Raggruppamento = ragg;
    c.Totali = tot;
    c.Decimali = dec;
    return c;
}

} // namespace prova_stampa
