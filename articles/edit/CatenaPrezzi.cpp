/*
 * Derives an article's prices from one another: list price through three cascade discounts to the
 * net price, then charges, then markup up to the sale price. Ricalcolo runs that chain forward
 * over the texts in Campi; Uscita and ApplicaListino first work backwards where a typed price
 * lacks the percentage that leads to it. Changes are found by comparing Campi with Caricati, so
 * Caricati has to be set before the first exit step.
 */
#include "articles/edit/CatenaPrezzi.h"

#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

double TCatenaPrezzi::Numero(const QString& testo)
{
    double v = 0;
    if (!plat::strToFloat(testo, v)) return 0;
    return v;
}

QString TCatenaPrezzi::Testo(double valore) const { return plat::floatToStr(Arrotonda(Decimali, valore)); }

QString TCatenaPrezzi::TestoPercentuale(double valore) const
{
    return PercentualiArrotondate ? Testo(valore) : plat::floatToStr(valore);
}

double TCatenaPrezzi::confronto(Campo c) const { return TestoInNumero(Campi[c]); }

void TCatenaPrezzi::Carica() { Caricati = Campi; }

namespace {
// One cascade discount: 0 for a base of 0 or less, the base itself without
// a discount.
double sconta(double base, double sconto)
{
    if (base <= 0) return 0;
    return sconto > 0 ? base * (100 - sconto) / 100 : base;
}
} // namespace

// A stage overwrites the next price only when its own input is above zero, so a typed net price
// survives an empty list price. List 100, discounts 10 and 5, charges 10 and markup 20 give 85.5,
// 94.05 and 112.86.
void TCatenaPrezzi::Ricalcolo()
{
    const double l = numero(Listino);
    double n = numero(Netto), u = numero(NettoPiuOneri), p = numero(Vendita);
    const double c = numero(PercOneri), r = numero(Ricarico);
    const double a2 = sconta(sconta(l, numero(Sconto1)), numero(Sconto2));
    if (a2 > 0) n = sconta(a2, numero(Sconto3));
    if (n > 0) u = c > 0 ? n * (100 + c) / 100 : n;
    if (u > 0) p = r > 0 ? u * (100 + r) / 100 : u;
    if (ModoScontiBase) {
        if (!ScontiVendita[0].isEmpty())
            p = sconta(sconta(sconta(l, Numero(ScontiVendita[0])), Numero(ScontiVendita[1])), Numero(ScontiVendita[2]));
        Campi[Ricarico] = u > 0 ? Testo(p * 100 / u - 100) : Testo(0);
    }
    Campi[Netto] = Testo(n);
    Campi[NettoPiuOneri] = Testo(u);
    Campi[Vendita] = Testo(p);
}

bool TCatenaPrezzi::Uscita(Campo campo)
{
    switch (campo) {
    case Netto: {
        bool cambiato = false;
        const double l = confronto(Listino), n = confronto(Netto);
        // A net price typed beside a list price without discounts becomes the first discount: list
        // 100 and net 80 give 20.
        if (l != n && l > 0 && n > 0 && confronto(Sconto1) == 0 && confronto(Sconto2) == 0 && confronto(Sconto3) == 0) {
            Campi[Sconto1] = TestoPercentuale(100 - n * 100 / l);
            Ricalcolo();
            cambiato = true;
        }
        if (confronto(Netto) != TestoInNumero(Caricati[Netto])) {
            Caricati[Netto] = Campi[Netto];
            Ricalcolo();
            cambiato = true;
        }
        return cambiato;
    }
    case Vendita: {
        const double r = confronto(Ricarico), p = confronto(Vendita), u = confronto(NettoPiuOneri);
        // Without a markup the typed sale price stands and the markup follows: 120 over 80 gives
        // 50.
        if (r == 0 && p != 0 && u != 0) {
            Campi[Ricarico] = TestoPercentuale((p - u) * 100 / u);
            return true;
        }
        const QString intera = EstraiParteIntera(Campi[Vendita]);
        if (intera == EstraiParteIntera(Caricati[Vendita])) return false;
        Caricati[Vendita] = intera;
        Ricalcolo();
        return true;
    }
    case Listino:
        if (!ListinoCambiato()) return false;
        ApplicaListino();
        return true;
    default:
        if (confronto(campo) == TestoInNumero(Caricati[campo])) return false;
        Caricati[campo] = Campi[campo];
        Ricalcolo();
        return true;
    }
}

bool TCatenaPrezzi::ListinoCambiato() const { return confronto(Listino) != TestoInNumero(Caricati[Listino]); }

void TCatenaPrezzi::ApplicaListino()
{
    Caricati[Listino] = Campi[Listino];
    const double l = confronto(Listino), n = confronto(Netto);
    // Refits the first discount so that, with no third discount, the net price stays: list 125 and
    // net 80 give 36. A second discount blocks this and the net price follows the list.
    if (!ModoScontiBase && l > 0 && n > 0 && confronto(Sconto2) == 0) Campi[Sconto1] = TestoPercentuale(100 - n * 100 / l);
    Ricalcolo();
}

} // namespace warf
