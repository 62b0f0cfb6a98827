#include "production/data/RegistroSeriali.h"

#include "framework/util/Testo.h"
#include "platform/db/Statement.h"

namespace warf {

int UnitaSeriali(double quantita)
{
    if (!(quantita > 0)) return 0;
    return int(ArrotondaMetaPari(0, quantita));
}

QStringList LeggiListaCausali(const QString& lista)
{
    QStringList causali;
    const QStringList campi = lista.split(QLatin1Char(';'));
    for (int i = 0; i < campi.size() && i < 23; ++i) {
        QString c = campi[i];
        c.remove(QLatin1Char(' '));
        if (!c.isEmpty()) causali << c;
    }
    return causali;
}

CondizioneCausali CondizioneListaCausali(const QString& lista, const QString& colonna, const QString& prefisso)
{
    const QStringList causali = LeggiListaCausali(lista);
    if (causali.isEmpty()) return {colonna + QStringLiteral(" IS NULL"), {}};
    CondizioneCausali c;
    QStringList segnaposti;
    for (int i = 0; i < causali.size(); ++i) {
        const QString nome = prefisso + QString::number(i);
        segnaposti << QLatin1Char(':') + nome;
        c.parametri.emplace_back(nome, causali[i]);
    }
    c.sql = colonna + QStringLiteral(" IN (") + segnaposti.join(QStringLiteral(", ")) + QLatin1Char(')');
    return c;
}

QString CondizioneNonSerializzato(const QString& colonnaId)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM MOVSERMAG SERMOV WHERE SERMOV.CODMOVAGGREGATO = %1)").arg(colonnaId);
}

bool MovimentoGiaSerializzato(plat::Database& db, plat::Transaction& tr, qint64 idMovimento)
{
    plat::Statement st(&db, &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT FIRST 1 1 FROM MOVSERMAG WHERE CODMOVAGGREGATO = :ID"),
                      {{QStringLiteral("ID"), idMovimento}});
    st.execQuery();
    const bool trovato = !st.eof();
    st.close();
    return trovato;
}

} // namespace warf
