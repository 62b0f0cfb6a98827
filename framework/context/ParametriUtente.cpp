#include "framework/context/ParametriUtente.h"

#include <set>

#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"

namespace warf {

std::map<QString, QString> CaricaParametriUtente(TTabXForm& contesto, const QStringList& parametri)
{
    std::map<QString, QString> valori;
    for (const QString& p : parametri) valori[p];
    if (parametri.isEmpty()) return valori;
    if (contesto.Modo == 1) {
        const plat::IniFile ini(contesto.FileIniUtente());
        for (const QString& p : parametri) valori[p] = ini.readString(contesto.Ditta, p, QString());
        return valori;
    }
    // A few names at a time through one text; the places a list does not
    // fill stay empty.
    constexpr int kNomiPerLettura = 8;
    QStringList segnaposti;
    for (int i = 0; i < kNomiPerLettura; ++i) segnaposti << QStringLiteral(":P%1").arg(i);
    plat::Statement& q = contesto.IBDatabaseUser.readStatement(
        QStringLiteral("SELECT PARAMETRO, VALORE FROM TABQORVINE WHERE UTENTE = :UTENTE AND INTESTAZIONE = :INTESTAZIONE "
                       "AND PARAMETRO IN (") +
        segnaposti.join(QLatin1Char(',')) + QLatin1Char(')'));
    // The engine compares names as the single read does, blanks at the end
    // aside: a stored name is the asked one it equals so.
    const auto senzaCoda = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
        return t.left(n);
    };
    std::set<QString> letti;
    for (int da = 0; da < parametri.size(); da += kNomiPerLettura) {
        q.setParam(QStringLiteral("UTENTE"), contesto.NumUtente);
        q.setParam(QStringLiteral("INTESTAZIONE"), contesto.Ditta);
        for (int i = 0; i < kNomiPerLettura; ++i)
            q.setParam(QStringLiteral("P%1").arg(i), da + i < parametri.size() ? QVariant(parametri[da + i]) : QVariant());
        // As CaricaParametro: the first row of a name.
        for (q.execQuery(); !q.eof(); q.next()) {
            const QString nome = senzaCoda(q.field(0).asString());
            if (!letti.insert(nome).second) continue;
            const QString valore = q.field(1).asString();
            for (int i = da; i < parametri.size() && i < da + kNomiPerLettura; ++i)
                if (senzaCoda(parametri[i]) == nome) valori[parametri[i]] = valore;
        }
        q.close();
    }
    return valori;
}

} // namespace warf
