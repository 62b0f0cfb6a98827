/*
 * Turns typed article data into database values and builds the SQL text that matches extensions.
 * ModoDi picks a table's rule for a missing extension, and both the written value and the look-up
 * condition go through it, so storing and searching cannot drift apart. The other functions stand
 * alone and keep no state.
 */
#include "articles/data/Articolo.h"

#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"

namespace warf::articolo {

ModoEstensione ModoDi(TabellaEstensione tabella)
{
    switch (tabella) {
    case TabellaEstensione::Distint:
    case TabellaEstensione::ListScdtNet: return ModoEstensione::Zero;
    case TabellaEstensione::UbicazioniGiacenze: return ModoEstensione::Vuota;
    case TabellaEstensione::Anamag: break;
    }
    return ModoEstensione::SoloNulla;
}

QVariant Estensione(TabellaEstensione tabella, const QString& estensione)
{
    return quantita::ValoreEstensione(estensione, ModoDi(tabella));
}

QString CondizioneEstensione(TabellaEstensione tabella, const QString& colonna, const QString& estensione,
                             Parametri& parametri, const QString& param)
{
    return quantita::CondizioneEstensione(colonna, estensione, ModoDi(tabella), parametri, param);
}

QString UguaglianzaEstensioni(const QString& a, const QString& b)
{
    // Both arguments go into the statement text as they are, so they must be column names and not
    // values typed by a user.
    return QStringLiteral("COALESCE(%1,'')=COALESCE(%2,'')").arg(a, b);
}

QVariant Testo(const QString& testo) { return TestoONull(testo); }

QVariant Decimale(const QString& testo, bool& valido)
{
    valido = true;
    const QString t = testo.trimmed();
    if (t.isEmpty()) return QVariant();
    QString n = t;
    // A comma decides how dots are read: "1.234,5" loses its dot and becomes 1234.5, while "1.234"
    // has no comma, keeps its dot as the decimal point and gives 1.234.
    if (n.contains(QLatin1Char(','))) {
        n.remove(QLatin1Char('.'));
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = n.toDouble(&ok);
    if (!ok) {
        valido = false;
        return QVariant();
    }
    return v;
}

QStringList VociStatus()
{
    return {QStringLiteral("Attivo"), QStringLiteral("Non attivo"), QStringLiteral("Attivo non movimentabile"),
            QStringLiteral("Attivo non riordinabile")};
}

QString TestoArticoloBloccato()
{
    return QStringLiteral("Quando un articolo è bloccato:\n- Non è possibile inserirlo in ordini fornitori\n- È possibile "
                          "inserirlo in DDT vendita, fatture vendita, ordini clienti, corrispettivi solo se quantità "
                          "presente > 0\n- Non è possibile inserirlo in documenti di carico DDT e fatture");
}

} // namespace warf::articolo
