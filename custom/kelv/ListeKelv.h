#pragma once
// The classification lists 1 to 6 of the KELV article model, read and
// completed by the imports: a row found by one column (equal, or "LIKE"
// the value followed by "%") and its link to the parent level, and a new
// row whose CODICE is the list's highest plus one. Every value is bound;
// the statements stay prepared from one line of a file to the next.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/db/ErroreSql.h"

namespace plat {
class Database;
class Transaction;
class Statement;
}

namespace warf {

// How a look-up treats CODICECOLLEGAMENTO.
struct TCollegamentoKelv {
    enum Tipo { Nessuno, Uguale, UgualeONull, Nullo } tipo = Nessuno;
    QString codice;
    static TCollegamentoKelv Nessun() { return {}; }
    static TCollegamentoKelv A(int codice) { return {Uguale, QString::number(codice)}; }
    static TCollegamentoKelv AONull(int codice) { return {UgualeONull, QString::number(codice)}; }
};

struct TRigaListaKelv {
    int Codice = 0;
    QString Descrizione, Descrizione1, Descrizione2;
};

// A new row refused by the archive: the statement's text, the values and
// the engine's message.
struct ErroreInserimentoKelv : std::runtime_error {
    ErroreInserimentoKelv(const QString& s, const ParametriSql& v, const QString& m)
        : std::runtime_error(m.toStdString()), sql(s), valori(v), messaggio(m) {}
    QString sql;
    ParametriSql valori;
    QString messaggio;
};

class TListeKelv {
public:
    TListeKelv(plat::Database& db, plat::Transaction& tr);
    ~TListeKelv();

    // The first row (by CODICE) of list n whose `colonna` (DESCRIZIONE or
    // DESCRIZIONE1) equals the value, or is like it followed by "%".
    // Throws plat::DbError.
    std::optional<TRigaListaKelv> Cerca(int lista, const QString& colonna, const QString& valore, bool like,
                                        const TCollegamentoKelv& collegamento = {});
    std::optional<int> CercaCodice(int lista, const QString& colonna, const QString& valore, bool like,
                                   const TCollegamentoKelv& collegamento = {})
    {
        auto r = Cerca(lista, colonna, valore, like, collegamento);
        return r ? std::optional<int>(r->Codice) : std::nullopt;
    }
    // Inserts a row (null values stay NULL) under the next CODICE and
    // answers it. Throws ErroreInserimentoKelv.
    int Inserisci(int lista, const QVariant& descrizione, const QVariant& descrizione1 = {},
                  const QVariant& collegamento = {});

    // Runs a statement kept prepared on the transaction; the first column
    // of its first row, null when none. Throws plat::DbError.
    QVariant Leggi(const QString& sql, const ParametriSql& valori);
    qint64 Esegui(const QString& sql, const ParametriSql& valori);
    // The statement of that text, kept prepared, set with the values (not
    // run): for reads of several rows.
    plat::Statement& Istruzione(const QString& sql, const ParametriSql& valori);
    // The sizes of an operational size set, in their order.
    QStringList Taglie(const QString& tagliaOperativa);

    // While on, Cerca and Taglie answer a look-up made before from memory
    // (a run over a file that writes no list and no size set); Inserisci
    // forgets what was remembered. Off forgets it too.
    void RicordaLetture(bool si);

    plat::Database& Archivio() { return db_; }
    plat::Transaction& Transazione() { return tr_; }

private:
    plat::Database& db_;
    plat::Transaction& tr_;
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni_;
    bool ricorda_ = false;
    std::map<QString, std::optional<TRigaListaKelv>> righeLette_;
    std::map<QString, QStringList> taglieLette_;
};

} // namespace warf
