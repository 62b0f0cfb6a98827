/*
 * Validates what the user entered for a warehouse closing and builds the log line for an article
 * with negative stock. Each check stops at the first failure and returns the message to show, so
 * an empty QString is the only sign of success. ControllaDatiChiusura parses the typed dates into
 * its output parameters, and ControllaUltimaApertura can then compare them with the last opening.
 * No state is kept between calls.
 */
#include "inventory/windows/ControlliChiusura.h"

#include "platform/format/Format.h"

namespace warf {

// The output dates count only when the result is empty: a bad opening date is found after chiusura
// has already been written.
QString ControllaDatiChiusura(const QString& magazzino, const QString& causaleChiusura, const QString& causaleApertura,
                              const QString& testoChiusura, const QString& testoApertura, QDate& chiusura,
                              QDate& apertura)
{
    // A code of "0" counts as no warehouse, just like a blank one.
    if (magazzino.trimmed().isEmpty() || magazzino.trimmed() == QLatin1String("0"))
        return QStringLiteral("Nessun magazzino di riferimento impostato");
    if (causaleChiusura.trimmed().isEmpty())
        return QStringLiteral("Attenzione: manca l'impostazione di una causale di chiusura");
    if (causaleApertura.trimmed().isEmpty())
        return QStringLiteral("Attenzione: manca l'impostazione di causale di apertura");
    if (testoChiusura.trimmed().isEmpty()) return QStringLiteral("Attenzione: specificare una data di chiusura");
    if (!plat::strToDate(testoChiusura.trimmed(), chiusura) || !chiusura.isValid())
        return QStringLiteral("Attenzione: specificare una data chiusura valida");
    if (testoApertura.trimmed().isEmpty()) return QStringLiteral("Attenzione: specificare una data di apertura");
    if (!plat::strToDate(testoApertura.trimmed(), apertura) || !apertura.isValid())
        return QStringLiteral("Attenzione: specificare una data apertura valida");
    // A closing on the 31st with an opening on the 30th stops here; an opening on the following
    // day passes both tests.
    if (chiusura > apertura)
        return QString::fromUtf8(
            "Attenzione: non è possibile effettuare un'apertura antecedente alla data di chiusura impostata");
    // The day would belong to both periods and be counted twice.
    if (chiusura == apertura)
        return QStringLiteral("Attenzione: la data di apertura deve essere successiva alla data di chiusura");
    return QString();
}

QString ControllaUltimaApertura(const QDate& ultima, const QDate& chiusura, const QDate& apertura)
{
    // With no earlier opening there is nothing to compare, so any pair of dates passes.
    if (!ultima.isValid()) return QString();
    // The comparison is strict: a date equal to the last opening is accepted, here and for the
    // closing below.
    if (apertura < ultima)
        return QString::fromUtf8(
            "Attenzione: non è possibile effettuare un'apertura antecedente alla data dell'ultima apertura effettuata");
    if (chiusura < ultima)
        return QString::fromUtf8(
            "Attenzione: non è possibile effettuare una chiusura antecedente alla data dell'ultima apertura effettuata");
    return QString();
}

QString RigaArticoloNegativo(const QString& codice, const QString& estensione, double quantita)
{
    QString r = QStringLiteral("Articolo: \"") + codice + QLatin1Char('"');
    if (!estensione.isEmpty()) r += QStringLiteral(", Est.: \"") + estensione + QLatin1Char('"');
    return r + QString::fromUtf8(", q.tà: ") + plat::floatToStr(quantita);
}

} // namespace warf
