/*
 * Searches and extends the classification tables through statements prepared once per SQL text and
 * kept in a map. Istruzione is the common way in: it starts the transaction if needed, finds or
 * creates the statement and binds the values, and the other methods run it and close it. Nothing
 * here commits or rolls back; that stays with whoever owns the transaction. While ricorda_ is on,
 * Cerca and Taglie consult their maps before the database.
 */
#include "custom/kelv/ListeKelv.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

TListeKelv::TListeKelv(plat::Database& db, plat::Transaction& tr) : db_(db), tr_(tr) {}
TListeKelv::~TListeKelv() = default;

// One text gives one shared object, so finish reading and close it before asking for the same text
// again.
plat::Statement& TListeKelv::Istruzione(const QString& sql, const ParametriSql& valori)
{
    tr_.startIfNeeded();
    auto& s = istruzioni_[sql];
    if (!s) s = std::make_unique<plat::Statement>(&db_, &tr_);
    ImpostaIstruzione(*s, sql, valori);
    return *s;
}

// No row and a NULL first column give the same null QVariant.
QVariant TListeKelv::Leggi(const QString& sql, const ParametriSql& valori)
{
    plat::Statement& s = Istruzione(sql, valori);
    s.execQuery();
    QVariant v;
    if (!s.eof() && !s.field(0).isNull()) v = s.field(0).v;
    s.close();
    return v;
}

qint64 TListeKelv::Esegui(const QString& sql, const ParametriSql& valori)
{
    plat::Statement& s = Istruzione(sql, valori);
    s.execQuery();
    const qint64 n = s.rowsAffected();
    s.close();
    return n;
}

void TListeKelv::RicordaLetture(bool si)
{
    ricorda_ = si;
    // Cleared when switching on as well, so a run never starts with rows read before it.
    righeLette_.clear();
    taglieLette_.clear();
}

QStringList TListeKelv::Taglie(const QString& tagliaOperativa)
{
    if (ricorda_) {
        const auto letta = taglieLette_.find(tagliaOperativa);
        if (letta != taglieLette_.end()) return letta->second;
    }
    plat::Statement& s = Istruzione(QStringLiteral("SELECT DESCRIZIONE2 FROM TAGLIEOPERATIVE WHERE CODICE = :CODICE ORDER BY NRIGA"),
                                    {{QStringLiteral("CODICE"), tagliaOperativa}});
    QStringList t;
    for (s.execQuery(); !s.eof(); s.next()) t << s.field(0).asString();
    s.close();
    if (ricorda_) taglieLette_[tagliaOperativa] = t;
    return t;
}

std::optional<TRigaListaKelv> TListeKelv::Cerca(int lista, const QString& colonna, const QString& valore, bool like,
                                                const TCollegamentoKelv& collegamento)
{
    // The list and the column are the callers' own constants.
    QString sql = QStringLiteral("SELECT FIRST 1 CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2 FROM CLASSIFICAZIONE%1 WHERE %2 ")
                      .arg(lista)
                      .arg(colonna == QLatin1String("DESCRIZIONE1") ? QStringLiteral("DESCRIZIONE1") : QStringLiteral("DESCRIZIONE"));
    ParametriSql p{{QStringLiteral("VALORE"), like ? valore + QLatin1Char('%') : valore}};
    sql += like ? QStringLiteral("LIKE :VALORE") : QStringLiteral("= :VALORE");
    if (collegamento.tipo == TCollegamentoKelv::Uguale) {
        sql += QStringLiteral(" AND CODICECOLLEGAMENTO = :COLL");
        p.emplace_back(QStringLiteral("COLL"), collegamento.codice);
    } else if (collegamento.tipo == TCollegamentoKelv::UgualeONull) {
        sql += QStringLiteral(" AND (CODICECOLLEGAMENTO = :COLL OR CODICECOLLEGAMENTO IS NULL)");
        // An empty code is bound as NULL; "= NULL" is never true in SQL, so only the IS NULL half
        // can match.
        p.emplace_back(QStringLiteral("COLL"), collegamento.codice.isEmpty() ? QVariant() : QVariant(collegamento.codice));
    } else if (collegamento.tipo == TCollegamentoKelv::Nullo) {
        sql += QStringLiteral(" AND CODICECOLLEGAMENTO IS NULL");
    }
    sql += QStringLiteral(" ORDER BY CODICE");
    QString chiave;
    if (ricorda_) {
        chiave = sql;
        // Each value follows a zero character and is marked "-" for NULL or "=" before its text,
        // so NULL and the text "-" give different keys ("-" and "=-").
        for (const auto& v : p) chiave += QChar(0) + (v.second.isNull() ? QStringLiteral("-") : QLatin1Char('=') + v.second.toString());
        const auto letta = righeLette_.find(chiave);
        if (letta != righeLette_.end()) return letta->second;
    }
    plat::Statement& s = Istruzione(sql, p);
    s.execQuery();
    std::optional<TRigaListaKelv> r;
    if (!s.eof())
        r = TRigaListaKelv{int(s.field(0).asInt64()), s.field(1).asString(), s.field(2).asString(), s.field(3).asString()};
    s.close();
    // A miss is remembered too, as an empty optional; this is why Inserisci has to clear the map.
    if (ricorda_) righeLette_[chiave] = r;
    return r;
}

int TListeKelv::Inserisci(int lista, const QVariant& descrizione, const QVariant& descrizione1, const QVariant& collegamento)
{
    const QString sql = QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) "
                                       "VALUES (:CODICE, :DESCRIZIONE, :DESCRIZIONE1, :CODICECOLLEGAMENTO)")
                            .arg(lista);
    // CODICE must stay first: p[0] is filled in below. The list is built before the try so that
    // the exception can carry it even when reading the next code fails.
    ParametriSql p{{QStringLiteral("CODICE"), QVariant()},
                   {QStringLiteral("DESCRIZIONE"), descrizione},
                   {QStringLiteral("DESCRIZIONE1"), descrizione1},
                   {QStringLiteral("CODICECOLLEGAMENTO"), collegamento}};
    righeLette_.clear();
    try {
        // An empty list gives 1; codes 1 and 4 give 5, as gaps are not reused.
        const int codice = Leggi(QStringLiteral("SELECT COALESCE(MAX(CODICE), 0) + 1 FROM CLASSIFICAZIONE%1").arg(lista), {}).toInt();
        p[0].second = codice;
        Esegui(sql, p);
        return codice;
    } catch (const plat::DbError& e) {
        throw ErroreInserimentoKelv{sql, p, e.text()};
    }
}

} // namespace warf
