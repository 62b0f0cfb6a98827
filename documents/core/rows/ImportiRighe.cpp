#include "documents/core/rows/ImportiRighe.h"

#include <cmath>
#include <optional>

#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/util/Testo.h"

namespace warf {

int DecimaliPerData(int decimali, int decimaliTot, const QDate& inizioArrotondamento, const QDate& dataDoc)
{
    if (inizioArrotondamento.isValid() && dataDoc.isValid() && dataDoc < inizioArrotondamento) return decimali;
    return decimaliTot;
}

namespace {

// An amount below a thousandth of a cent is none.
bool haImporto(double importo) { return std::fabs(importo) > 1e-7; }

} // namespace

int GruppoDelleSpese(const std::vector<TGruppoIva>& gruppi)
{
    for (int i = int(gruppi.size()) - 1; i >= 0; --i)
        if (haImporto(gruppi[size_t(i)].Imponibile)) return i;
    for (int i = int(gruppi.size()) - 1; i >= 0; --i)
        if (!gruppi[size_t(i)].SenzaAliquota) return i;
    return int(gruppi.size()) - 1;
}

TTotaliDocumento TotaliDaGruppi(const std::vector<TGruppoIva>& gruppi, double speseTrasporto, double speseImballo)
{
    TTotaliDocumento t;
    long double imponibile = 0, ivato = 0, documento = 0, quantita = 0;
    const int spese = GruppoDelleSpese(gruppi);
    for (size_t i = 0; i < gruppi.size(); ++i) {
        const TGruppoIva& g = gruppi[i];
        const long double aliquota = g.Aliquota;
        imponibile += g.Imponibile;
        ivato += g.Imponibile + g.Imponibile * aliquota / 100.0L;
        long double base = g.Imponibile;
        if (int(i) == spese) base += static_cast<long double>(speseTrasporto) + speseImballo;
        documento += base + base * aliquota / 100.0L;
        quantita += g.Quantita;
    }
    t.Imponibile = double(imponibile);
    t.TotaleIvato = double(ivato);
    t.TotaleDocumento = double(documento);
    t.Quantita = double(quantita);
    return t;
}

std::vector<bool> RigheContate(const std::vector<TRigaConteggio>& righe, const TArticoloKit& articoloKit)
{
    using distinta::TipoTestataKit;
    std::vector<bool> contate(righe.size());
    for (size_t i = 0; i < righe.size(); ++i) contate[i] = !righe[i].SenzaDati;

    // The kit counted once: the head alone, or the rows after it alone.
    auto conta = [&](TipoTestataKit tipo, size_t testata, size_t fine) {
        bool componentiConImporto = false;
        for (size_t i = testata + 1; i < fine; ++i) componentiConImporto |= haImporto(righe[i].Importo);
        if (tipo == TipoTestataKit::NoScaricoEsplosione) {
            if (componentiConImporto) contate[testata] = false;
        } else if (tipo == TipoTestataKit::SoloImpiantoPrezzo) {
            if (haImporto(righe[testata].Importo))
                for (size_t i = testata + 1; i < fine; ++i) contate[i] = false;
        }
    };

    struct Aperto {
        TipoTestataKit tipo;
        size_t testata;
    };
    std::optional<Aperto> aperto;
    // The first row after the last head or closing.
    size_t inizio = 0;
    for (size_t i = 0; i < righe.size(); ++i) {
        const QString& d = righe[i].Descrizione;
        const distinta::TTestataKit testata = distinta::LeggiTestataKit(d);
        if (testata.Testata) {
            if (aperto) conta(aperto->tipo, aperto->testata, i);
            aperto = Aperto{testata.Tipo, i};
            inizio = i + 1;
            continue;
        }
        if (!distinta::EChiusuraKit(d)) continue;
        if (aperto) {
            conta(aperto->tipo, aperto->testata, i);
            aperto.reset();
        } else if (d == distinta::ChiusuraKit(TipoTestataKit::SoloImpiantoPrezzo) && articoloKit) {
            for (size_t j = i; j-- > inizio;) {
                if (righe[j].SenzaDati || !articoloKit(j)) continue;
                conta(TipoTestataKit::SoloImpiantoPrezzo, j, i);
                break;
            }
        }
        inizio = i + 1;
    }
    if (aperto) conta(aperto->tipo, aperto->testata, righe.size());
    return contate;
}

double ImportoIvatoDaMemorizzato(double memorizzato)
{
    return Arrotonda(2, static_cast<long double>(memorizzato) * 1.1L);
}

double ImportoMemorizzatoDaIvato(double mostrato) { return double(static_cast<long double>(mostrato) / 1.1L); }

} // namespace warf
