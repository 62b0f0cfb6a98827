#include "accounting/instalments/Scadenza.h"

#include <cmath>

#include "framework/util/Avviso.h"
#include "framework/util/Testo.h"

namespace warf {

namespace {

bool ultimoDelMese(const QDate& d) { return d.isValid() && d.day() == d.daysInMonth(); }

QDate fineMese(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// The day of a month, or the term's notice when that day does not exist.
QDate giorno(const TPagamento& p, int anno, int mese, int g)
{
    const QDate d(anno, mese, g);
    if (!d.isValid())
        throw EAvviso(QStringLiteral("Pagamento %1: la data %2/%3/%4 non esiste; correggere i giorni del pagamento.")
                          .arg(p.CODICE)
                          .arg(g, 2, 10, QLatin1Char('0'))
                          .arg(mese, 2, 10, QLatin1Char('0'))
                          .arg(anno, 4, 10, QLatin1Char('0')));
    return d;
}

struct Esclusione {
    qint32 mese, tipo, giorno;
};

// The due date of a date counted from the start: each excluded month in
// its order moves a date that falls in it.
QDate spostaMesiEsclusi(const TPagamento& p, QDate d, bool decorrenzaFineMese)
{
    const Esclusione esclusioni[] = {{p.MESEESCLUSO1, p.TIPOESCLUSIONE1, p.GIORNOPOSTICIPO1},
                                     {p.MESEESCLUSO2, p.TIPOESCLUSIONE2, p.GIORNOPOSTICIPO2},
                                     {p.MESEESCLUSO3, p.TIPOESCLUSIONE3, p.GIORNOPOSTICIPO3}};
    for (const Esclusione& e : esclusioni) {
        if (e.mese == 0 || d.month() != e.mese) continue;
        switch (e.tipo) {
        case 0:
            d = d.addMonths(1);
            if (decorrenzaFineMese) d = fineMese(d);
            break;
        case 1: {
            const QDate dopo = QDate(d.year(), d.month(), 1).addMonths(1);
            d = giorno(p, dopo.year(), dopo.month(), e.giorno);
            break;
        }
        case 2:
            d = giorno(p, d.year(), d.month(), e.giorno);
            break;
        default:
            break;
        }
    }
    return d;
}

// How many instalments: the term's count, fewer when each would stay
// below the minimum amount; never below 1.
int numeroRate(const TPagamento& p, double totale)
{
    int n = p.NUMERORATE;
    if (p.VALOREMINIMORATA >= 0.01 && p.NUMERORATE > 0) {
        // In cents, so that an exact split is not lost to the binary form.
        const qint64 centesimi = std::llround(totale * 100);
        const qint64 minimo = std::llround(p.VALOREMINIMORATA * 100);
        if (centesimi < minimo * p.NUMERORATE) n = int(centesimi / minimo);
    }
    return n < 1 ? 1 : n;
}

} // namespace

QDate DecorrenzaPagamento(const TPagamento& p, const QDate& dataDocumento)
{
    if (!dataDocumento.isValid()) return QDate();
    switch (p.DECORRENZA) {
    case 0:
        return dataDocumento;
    case 1:
        return fineMese(dataDocumento);
    case 2:
        if (p.GIORNODECORRENZA <= 0) return fineMese(dataDocumento);
        return giorno(p, dataDocumento.year(), dataDocumento.month(), p.GIORNODECORRENZA);
    default:
        return QDate();
    }
}

ArrayOfScadenze CalcolaRate(const TPagamento& p, qint32 banca, double totale, double iva, const QDate& decorrenza)
{
    const int n = numeroRate(p, totale);
    const int k = p.PRIMARATASOLOIVA ? n - 1 : n;
    const double base = (p.IVASUPRIMARATA || p.PRIMARATASOLOIVA) ? totale - iva : totale;
    // With the VAT alone on the first instalment and a single instalment,
    // nothing remains to share: that one instalment is the whole total.
    const double rata = k > 0 ? Arrotonda(2, static_cast<long double>(base) / k) : 0;
    const double resto = k > 0 ? base - k * rata : 0;
    double prima;
    if (k == 0) prima = totale;
    else if (p.PRIMARATASOLOIVA) prima = iva + resto;
    else prima = rata + resto + (p.IVASUPRIMARATA ? iva : 0);

    const bool fineMeseDecorrenza = ultimoDelMese(decorrenza);
    const bool regolaFineMese = p.DECORRENZA == 1 && fineMeseDecorrenza;
    ArrayOfScadenze out;
    QDate catena;
    for (int i = 0; i < n; ++i) {
        QDate d;
        if (i == 0) {
            const int giorni = p.DIFFGGRATA1DADECORR % 30;
            d = giorni > 0 ? decorrenza.addDays(p.DIFFGGRATA1DADECORR) : decorrenza.addMonths(p.DIFFGGRATA1DADECORR / 30);
        } else {
            d = catena.addMonths(p.INTERVALLOMESITRARATE);
        }
        if (regolaFineMese) d = fineMese(d);
        catena = d;
        TScadenza s;
        s.NUMERORATA = qint16(i + 1);
        s.DATASCADENZA = spostaMesiEsclusi(p, d, fineMeseDecorrenza);
        s.IMPORTORATA = i == 0 ? prima : rata;
        s.CODICENSBANCA = banca;
        out.append(s);
    }
    return out;
}

} // namespace warf
