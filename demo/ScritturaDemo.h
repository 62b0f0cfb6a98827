#pragma once
// The statement the demo's data loaders write with: one statement of the
// loader's transaction, reused for every step, with bound values.
#include <QDate>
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
    // A company setting (TABX), or a user's when `utente` is given: written
    // where missing, and over the one there only with `sovrascrivi`.
    void impostazione(const QString& nome, const QString& valore, const QVariant& utente = QVariant(), bool sovrascrivi = false)
    {
        const QString dove = utente.isValid() ? QStringLiteral("NOME = :NOME AND UTENTE = :UTENTE")
                                              : QStringLiteral("NOME = :NOME AND UTENTE IS NULL");
        ParametriSql p{{QStringLiteral("NOME"), nome}, {QStringLiteral("TESTO"), valore}};
        if (utente.isValid()) p.push_back({QStringLiteral("UTENTE"), utente});
        ParametriSql chiave{p[0]};
        if (utente.isValid()) chiave.push_back(p[2]);
        if (riga(QStringLiteral("SELECT 1 FROM TABX WHERE ") + dove, chiave)) {
            if (sovrascrivi) esegui(QStringLiteral("UPDATE TABX SET TESTO = :TESTO WHERE ") + dove, p);
            return;
        }
        esegui(utente.isValid() ? QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES "
                                                 "(GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO, :UTENTE)")
                                : QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES "
                                                 "(GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
               p);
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

// The next free number of the line in the header table `testata` (our
// constant) for the year of the date: one past the highest all-digit number
// of the line's documents of that year.
inline int PrimoNumeroLiberoDemo(Scrittura& w, const char* testata, const QString& linea, const QDate& data)
{
    const QStringList numeri = w.colonna(QStringLiteral("SELECT NDOCUMENTO FROM %1 WHERE LINEA = :LINEA AND "
                                                        "DATADOCUMENTO BETWEEN :DAL AND :AL")
                                             .arg(QLatin1String(testata)),
                                         {{QStringLiteral("LINEA"), linea},
                                          {QStringLiteral("DAL"), QDate(data.year(), 1, 1)},
                                          {QStringLiteral("AL"), QDate(data.year(), 12, 31)}});
    int massimo = 0;
    for (const QString& n : numeri) {
        bool ok = false;
        const int v = n.toInt(&ok);
        if (ok && v > massimo) massimo = v;
    }
    return massimo + 1;
}
// The digits of the line's numbers (four when it names none).
inline int CifreNumeroDemo(Scrittura& w, const QString& linea)
{
    const auto r = w.riga(QStringLiteral("SELECT NCIFRENUMDOC FROM LINEE WHERE NOME = :NOME"), {{QStringLiteral("NOME"), linea}});
    const int n = r && !(*r)[0].isNull() ? int((*r)[0].asInt64()) : 0;
    return n > 0 && n <= 12 ? n : 4;
}
// The two as the number a new document of the line takes.
inline QString ProssimoNumeroDemo(Scrittura& w, const char* testata, const QString& linea, const QDate& data)
{
    return QStringLiteral("%1").arg(PrimoNumeroLiberoDemo(w, testata, linea, data), CifreNumeroDemo(w, linea), 10,
                                    QLatin1Char('0'));
}

// An incoming note of supplier F0001 on line DCAR1, dated and received
// `data`, not loaded, printed or invoiced, of the number and total given;
// its ID.
inline qint64 InserisciNotaCaricoDemo(Scrittura& w, const QString& numero, const QDate& data, double totale)
{
    const qint64 id = w.generatore("IDDDTCARCOUNTER");
    w.inserisci("DDTCAR", {{QStringLiteral("ID"), id},
                           {QStringLiteral("LINEA"), QStringLiteral("DCAR1")},
                           {QStringLiteral("DATADOCUMENTO"), data},
                           {QStringLiteral("DATAARRIVOMERCE"), data},
                           {QStringLiteral("NDOCUMENTO"), numero},
                           {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTA")},
                           {QStringLiteral("CODICEFORNITORE"), QStringLiteral("F0001")},
                           {QStringLiteral("OPERATORE"), 1},
                           {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                           {QStringLiteral("SCARICATO"), 0},
                           {QStringLiteral("FATTURATO"), 0},
                           {QStringLiteral("TOTALEIMPONIBILE"), totale}});
    return id;
}

// The order movement of one row of a committed order: the order's
// reference (line, number, date, ID, row) and the party's column
// ("CODICECLIENTE" or "CODICEFORNITORE") with its code; the delivery date
// the order's.
struct MovimentoOrdineDemo {
    int magazzino;
    const char* causale;
    QString operazione;
    const char* colonnaSoggetto;
    QString soggetto;
    const char* codice;
    const char* estensione;
    double quantita, prezzo;
    QString linea, numero;
    QDate data, consegna;
    qint64 id;
    int nriga;
};
inline void ScriviMovimentoOrdineDemo(Scrittura& w, const MovimentoOrdineDemo& m)
{
    w.inserisci("MOVORD", {{QStringLiteral("ID"), w.generatore("IDMOVORDCOUNTER")},
                           {QStringLiteral("MAGAZZINO"), m.magazzino},
                           {QStringLiteral("CAUSALE"), QString::fromLatin1(m.causale)},
                           {QStringLiteral("DATA"), m.data},
                           {QStringLiteral("NOMEOPERAZIONE"), m.operazione},
                           {QString::fromLatin1(m.colonnaSoggetto), m.soggetto},
                           {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(m.codice)},
                           {QStringLiteral("ESTENSIONECODICEART"), m.estensione ? QVariant(QString::fromUtf8(m.estensione)) : QVariant()},
                           {QStringLiteral("QUANTITAORDINATA"), m.quantita},
                           {QStringLiteral("QUANTITAEVASA"), 0},
                           {QStringLiteral("QUANTITAANNULLATA"), 0},
                           {QStringLiteral("PREZZO"), m.prezzo},
                           {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                           {QStringLiteral("RIFLINEADOC"), m.linea},
                           {QStringLiteral("RIFDATADOC"), m.data},
                           {QStringLiteral("RIFNUMDOC"), m.numero},
                           {QStringLiteral("RIFNRIGADOC"), m.nriga},
                           {QStringLiteral("RIFIDDOC"), m.id},
                           {QStringLiteral("DATAREGISTRAZIONE"), m.data},
                           {QStringLiteral("DATACONSEGNA"), m.consegna}});
}

} // namespace warfdemo
