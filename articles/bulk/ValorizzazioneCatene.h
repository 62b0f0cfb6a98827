#pragma once
// The code-substitution chains: from the previous and substitute codes of
// the articles (ANAMAG) the chain table CATENECAMBICOD is rebuilt whole, one
// numbered chain per succession of articles with each member's level, for
// the company and, when one is given, for an alternative company's archive.
// The articles are read once into memory and the chains walked there; the
// emptying and the refill run in one transaction, so a failure leaves the
// chains of the previous run in place.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plat {
class Database;
class Transaction;
}

namespace warf {

// The links of one article, extensions empty when NULL.
struct TArticoloCatena {
    QString Codice, Estensione;
    QString CodicePrecedente, EstPrecedente;
    QString CodiceSostituente, EstSostituente;
    bool HaLegami() const { return !CodicePrecedente.isEmpty() || !CodiceSostituente.isEmpty(); }
};

// The articles of one archive, in order of code and extension.
class TArchivioCatene {
public:
    // Reads the six columns of every article on `tr`.
    void Carica(plat::Database& db, plat::Transaction& tr);
    void Aggiungi(const TArticoloCatena& a);
    const std::vector<TArticoloCatena>& Articoli() const { return articoli_; }
    const TArticoloCatena* Trova(const QString& codice, const QString& estensione) const;

private:
    std::vector<TArticoloCatena> articoli_;
    QHash<QString, qsizetype> indice_;
};

struct TMembroCatena {
    QString Codice, Estensione;
    bool operator==(const TMembroCatena& o) const { return Codice == o.Codice && Estensione == o.Estensione; }
};

// The chain of one article (RicavaCatenaArticolo): empty when it is not
// valid; the warnings go to `log`, each ended by `suffisso`.
std::vector<TMembroCatena> RicavaCatenaArticolo(const TArchivioCatene& archivio, const QString& codice,
                                                const QString& estensione, const QString& suffisso, QStringList& log);

class TValorizzazioneCatene {
public:
    QString Ditta;
    // The alternative company: its name and its articles (null: none).
    QString DittaAlternativa;
    const TArchivioCatene* Alternativo = nullptr;

    // Called once per whole percent done (done, total, article text);
    // false stops nothing (the run cannot be cancelled).
    std::function<void(qsizetype, qsizetype, const QString&)> Avanzamento;
    // Each log line as it is written.
    std::function<void(const QString&)> Registra;

    // Chains written by the last run.
    int CateneScritte = 0;
    // On failure, the member and statement that failed.
    QString ErroreMembro, ErroreTesto, ErroreSql;

    // Empties CATENECAMBICOD and refills it from `ditta` (and the
    // alternative archive) in `tr` (started here when needed), committing
    // once at the end. False after a failed statement, everything rolled
    // back.
    enum class Esito { Completata, ErroreAzzeramento, ErroreInserimento };
    Esito Esegui(const TArchivioCatene& ditta, plat::Database& db, plat::Transaction& tr);
};

} // namespace warf
