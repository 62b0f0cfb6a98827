#pragma once
// The statement the demo's data loaders write with: one statement of the
// loader's transaction, reused for every step, with bound values.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warfdemo {

using warf::ParametriSql;

// One statement of the transaction, reused for every step.
class Scrittura {
public:
    Scrittura(plat::Database& db, plat::Transaction& tr) : st_(&db, &tr) {}

    void esegui(const QString& sql, const ParametriSql& p)
    {
        warf::ImpostaIstruzione(st_, sql, p);
        st_.execQuery();
        st_.close();
    }
    // One row of the table, each value under its column's name.
    void inserisci(const char* tabella, const ParametriSql& valori)
    {
        QStringList colonne;
        for (const auto& v : valori) colonne << v.first;
        esegui(warf::TestoInserimento(QString::fromLatin1(tabella), colonne), valori);
    }
    // The first row of a select (nullopt when none), as values.
    std::optional<std::vector<plat::Value>> riga(const QString& sql, const ParametriSql& p)
    {
        warf::ImpostaIstruzione(st_, sql, p);
        st_.execQuery();
        std::optional<std::vector<plat::Value>> r;
        if (!st_.eof()) {
            r.emplace();
            for (int i = 0; i < st_.fieldCount(); ++i) r->push_back(st_.field(i));
        }
        st_.close();
        return r;
    }
    // Every value of the first column.
    QStringList colonna(const QString& sql, const ParametriSql& p)
    {
        warf::ImpostaIstruzione(st_, sql, p);
        st_.execQuery();
        QStringList r;
        for (; !st_.eof(); st_.next()) r << st_.field(0).asString().trimmed();
        st_.close();
        return r;
    }
    qint64 generatore(const char* nome)
    {
        const auto r = riga(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(nome)), {});
        return r ? (*r)[0].asInt64() : 0;
    }

private:
    plat::Statement st_;
};

// What the demo's document rows take from an article.
struct ArticoloDemo {
    QString descrizione, udm;
    double prezzoVendita = 0, prezzoAcquisto = 0;
    QVariant codIva;
};

// The article of the code and extension (null: none); nullopt when it is
// not in the register.
inline std::optional<ArticoloDemo> LeggiArticoloDemo(Scrittura& w, const char* codice, const char* estensione)
{
    const auto v = w.riga(QStringLiteral("SELECT DESCRIZIONE1, UDM, PREZZOVENDITA, PREZZOACQUISTONETTO, CODIVA FROM ANAMAG "
                                         "WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :EST"),
                          {{QStringLiteral("CODICE"), QString::fromLatin1(codice)},
                           {QStringLiteral("EST"), estensione ? QString::fromLatin1(estensione) : QString()}});
    if (!v) return std::nullopt;
    ArticoloDemo a;
    a.descrizione = (*v)[0].asString();
    a.udm = (*v)[1].asString().trimmed();
    a.prezzoVendita = (*v)[2].asFloat();
    a.prezzoAcquisto = (*v)[3].asFloat();
    if (!(*v)[4].isNull()) a.codIva = (*v)[4].asInt64();
    return a;
}

// A new article of the register: its ANAMAG row (the ID, the code, the
// extension, then `campi`) and its ANAMAG2 row. Returns the ID.
inline qint64 InserisciArticoloDemo(Scrittura& w, const QString& codice, const QVariant& estensione, const ParametriSql& campi)
{
    const qint64 id = w.generatore("IDANAMAGCOUNTER");
    ParametriSql valori{{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}};
    valori.insert(valori.end(), campi.begin(), campi.end());
    w.inserisci("ANAMAG", valori);
    w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    return id;
}

} // namespace warfdemo
