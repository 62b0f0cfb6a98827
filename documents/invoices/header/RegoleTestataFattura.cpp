/*
 * Turns header values into decisions: an amount, a step to take, a text to show or a field to
 * fill. The functions reach no control and no database, so whoever calls them shows the messages
 * and carries out the steps. The stamp, the discount step and the comparison with the instalments
 * read their amounts through LeggiImporto, which ties them to one idea of what a number is.
 * TestoSconto goes the other way and makes the text of a discount.
 */
#include "documents/invoices/header/RegoleTestataFattura.h"

#include <cmath>

#include "framework/util/Testo.h"
#include "platform/format/Format.h"

namespace warf {

const std::array<const char*, 6>& ColonneDestinazione()
{
    static const std::array<const char*, 6> c = {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST",
                                                 "CITTADEST",  "PROVINCIADEST", "NAZIONEDEST"};
    return c;
}

bool LeggiImporto(const QString& testo, double& valore)
{
    const QString t = testo.trimmed();
    return !t.isEmpty() && plat::strToFloat(t, valore);
}

QString BolloDaImporti(const QString& bollo, const QString& articolo15A, const QString& articolo15B)
{
    // A choice already made wins over the amounts, even over an amount above 0.
    if (!bollo.isEmpty()) return bollo;
    // A is tried before B, and an unreadable A does not stop B: "" and "1,50" give "Bollo", while
    // "0" and "-2" leave the choice empty.
    for (const QString& a : {articolo15A, articolo15B}) {
        double v = 0;
        if (LeggiImporto(a, v) && v > 0) return QStringLiteral("Bollo");
    }
    return bollo;
}

bool Proponi(QString& destinazione, const QString& proposto, bool sovrastante)
{
    if (!sovrastante && !destinazione.isEmpty()) return false;
    destinazione = proposto;
    return true;
}

TPassoSconto PassoSconto(double sconto, const QString& scontoTestata, bool conRighe)
{
    if (sconto <= 0) return TPassoSconto::Nessuno;
    if (conRighe) return TPassoSconto::AvvisoTesto;
    double corrente = 0;
    if (!LeggiImporto(scontoTestata, corrente)) corrente = 0;
    // Must come before the cent test: 3 over "3" asks nothing. Otherwise 3 over "0,005" replaces,
    // since less than a cent counts as no discount, and 3 over "5" asks.
    if (std::fabs(sconto - corrente) < 1e-9) return TPassoSconto::Nessuno;
    return corrente < 0.01 ? TPassoSconto::Sostituisci : TPassoSconto::Domanda;
}

QString TestoSconto(double sconto) { return plat::floatToStr(Arrotonda(4, sconto)); }

TPassoLettera PassoLettera(bool conLettera, const QString& note, bool sovrastante)
{
    if (!conLettera) return sovrastante ? TPassoLettera::SvuotaConAvviso : TPassoLettera::Nessuno;
    if (note.size() < 3) return TPassoLettera::Domanda;
    return sovrastante ? TPassoLettera::SostituisciProtocollo : TPassoLettera::Nessuno;
}

QString TipoSoggettoMerce(bool lineaEspone, const QString& causale, const QString& tipoMagazzino)
{
    const QString t = tipoMagazzino.trimmed();
    if (lineaEspone && !causale.trimmed().isEmpty() && SoggettoMerceEsposto(t)) return t;
    return {};
}

QString DifferenzaConScadenze(const TConfrontoScadenze& m, const TConfrontoScadenze& p, bool acquisto)
{
    if (m.CodicePersona != p.CodicePersona)
        return acquisto ? QStringLiteral("Per poter cambiare fornitore è necessario azzerare prima le scadenze")
                        : QStringLiteral("Per poter cambiare cliente è necessario azzerare prima le scadenze");
    // Both sides pass through ApiceAcuto, so a name stored with an accent still equals the same
    // name typed with an apostrophe.
    for (size_t i = 0; i < m.Banca.size(); ++i)
        if (ApiceAcuto(m.Banca[i]) != ApiceAcuto(p.Banca[i]))
            return QStringLiteral("Per poter cambiare riferimenti bancari è necessario azzerare prima le scadenze");
    if (m.Pagamento != p.Pagamento)
        return QStringLiteral("Per poter cambiare il pagamento è necessario azzerare prima le scadenze");
    if (!p.Decorrenza.trimmed().isEmpty() && p.Decorrenza.trimmed() != m.Decorrenza.trimmed())
        return QStringLiteral("Per poter cambiare la decorrenza pagamento è necessario azzerare prima le scadenze");
    // Amounts: the total, and the discount that changes it once stored;
    // a text that is no number counts as 0 on either side.
    auto diverso = [](const QString& a, const QString& b) {
        double x = 0, y = 0;
        if (!LeggiImporto(a, x)) x = 0;
        if (!LeggiImporto(b, y)) y = 0;
        return std::fabs(x - y) > 1e-9;
    };
    // The mark is looked for first because as a number it would count as 0 and equal a stored
    // total of 0.
    if (p.Totale.contains(QLatin1String("(Memorizza)")) || diverso(m.Totale, p.Totale) ||
        diverso(m.PercSconto, p.PercSconto))
        return QStringLiteral("Per poter cambiare importi è necessario azzerare prima le scadenze");
    return {};
}

} // namespace warf
