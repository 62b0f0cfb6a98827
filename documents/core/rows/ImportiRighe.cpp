#include "documents/core/rows/ImportiRighe.h"

#include "framework/util/Testo.h"

namespace warf {

int DecimaliPerData(int decimali, int decimaliTot, const QDate& inizioArrotondamento, const QDate& dataDoc)
{
    if (inizioArrotondamento.isValid() && dataDoc.isValid() && dataDoc < inizioArrotondamento) return decimali;
    return decimaliTot;
}

TTotaliDocumento TotaliDaGruppi(const std::vector<TGruppoIva>& gruppi, double speseTrasporto, double speseImballo)
{
    TTotaliDocumento t;
    long double ivato = 0, documento = 0, quantita = 0;
    for (size_t i = 0; i < gruppi.size(); ++i) {
        const TGruppoIva& g = gruppi[i];
        const long double aliquota = g.Aliquota;
        ivato += g.Imponibile + g.Imponibile * aliquota / 100.0L;
        long double base = g.Imponibile;
        if (i + 1 == gruppi.size()) base += static_cast<long double>(speseTrasporto) + speseImballo;
        documento += base + base * aliquota / 100.0L;
        quantita += g.Quantita;
    }
    t.TotaleIvato = double(ivato);
    t.TotaleDocumento = double(documento);
    t.Quantita = double(quantita);
    return t;
}

double ImportoIvatoDaMemorizzato(double memorizzato)
{
    return Arrotonda(2, static_cast<long double>(memorizzato) * 1.1L);
}

double ImportoMemorizzatoDaIvato(double mostrato) { return double(static_cast<long double>(mostrato) / 1.1L); }

} // namespace warf
