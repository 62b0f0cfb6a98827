/*
 * Rebuilds the table CATENECAMBICOD, which lists the chains of articles that replace one another.
 * TArchivioCatene holds a register in memory with an index by code and extension;
 * RicavaCatenaArticolo walks its links back to the first member and then forward.
 * TValorizzazioneCatene::Esegui empties the table and goes through the articles in archive order,
 * writing a chain for the first article that leads to it and checking later members against it.
 * The deletion and the inserts share one transaction, so a failed insert undoes both.
 */
#include "articles/bulk/ValorizzazioneCatene.h"

#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {
// The separator keeps different pairs apart: without it, code AB with extension 1 and code A with
// extension B1 would give the same key.
QString chiave(const QString& codice, const QString& estensione) { return codice + QChar(0x1F) + estensione; }
// The table stores an empty extension as 0. Keys for catenaDi and membri must go through this,
// while keys for TArchivioCatene use the extension as loaded.
QString estensioneTabella(const QString& e) { return e.isEmpty() ? QStringLiteral("0") : e; }
QString testoCampo(const plat::Statement& s, int i) { return s.isNullAt(i) ? QString() : QString::fromUtf8(s.textAt(i)); }

// The chain table's rows of one company: the chain of each member and the
// members of each chain.
struct CateneDitta {
    // Holds the first chain a member was written in, even if a later chain contains it too.
    QHash<QString, int> catenaDi;
    QHash<int, QSet<QString>> membri;
};
} // namespace

void TArchivioCatene::Aggiungi(const TArticoloCatena& a)
{
    const QString k = chiave(a.Codice, a.Estensione);
    // The index is the position the article is about to take, so this has to come before
    // push_back. With duplicate keys Trova gives the first, though articoli_ keeps them all.
    if (!indice_.contains(k)) indice_.insert(k, qsizetype(articoli_.size()));
    articoli_.push_back(a);
}

void TArchivioCatene::Carica(plat::Database& db, plat::Transaction& tr)
{
    articoli_.clear();
    indice_.clear();
    plat::Statement s(&db, &tr);
    s.decodeRows = false;
    s.setSql(QStringLiteral("SELECT CODICE, ESTENSIONE, CODICEPRECEDENTE, ESTCODICEPRECEDENTE, CODICESOSTITUENTE, "
                            "ESTCODICESOSTITUENTE FROM ANAMAG ORDER BY CODICE, ESTENSIONE"));
    for (s.execQuery(); !s.eof(); s.next()) {
        TArticoloCatena a;
        a.Codice = testoCampo(s, 0);
        // Extensions are trimmed here and in both links, so that padding cannot stop a link from
        // matching its article. Codes are kept as read.
        a.Estensione = testoCampo(s, 1).trimmed();
        a.CodicePrecedente = testoCampo(s, 2);
        a.EstPrecedente = testoCampo(s, 3).trimmed();
        a.CodiceSostituente = testoCampo(s, 4);
        a.EstSostituente = testoCampo(s, 5).trimmed();
        Aggiungi(a);
    }
    s.close();
}

// The pointer leads into articoli_, so do not keep it across Aggiungi or Carica.
const TArticoloCatena* TArchivioCatene::Trova(const QString& codice, const QString& estensione) const
{
    const auto i = indice_.constFind(chiave(codice, estensione));
    return i == indice_.constEnd() ? nullptr : &articoli_[size_t(*i)];
}

// With A replaced by B and B by C, starting from C goes back to A and returns A, B, C. The result
// is empty when a previous article is missing from the archive or the way back is circular;
// problems on the way forward just end the chain.
std::vector<TMembroCatena> RicavaCatenaArticolo(const TArchivioCatene& archivio, const QString& codice,
                                                const QString& estensione, const QString& suffisso, QStringList& log)
{
    // Back along the previous codes to the first member.
    QSet<QString> visitati;
    QString corrente = codice, estCorrente = estensione;
    const TArticoloCatena* ultimo = nullptr;
    while (!corrente.isEmpty()) {
        const TArticoloCatena* a = archivio.Trova(corrente, estCorrente);
        if (!a) return {};
        ultimo = a;
        // Only the code is compared, so a link to another extension of the same code also counts
        // as a reference to itself.
        if (a->CodicePrecedente == corrente) {
            log << QStringLiteral("Attenzione: l'articolo ") + corrente + QLatin1Char(' ') + estCorrente +
                       QStringLiteral(" fa ") + QStringLiteral("riferimento a se stesso come codice precedente") + suffisso;
            return {};
        }
        const QString p = chiave(a->CodicePrecedente, a->EstPrecedente);
        // If A and B name each other as previous, starting from A records B, then A, and stops
        // when B comes up again. Without this the loop would not end.
        if (visitati.contains(p)) {
            log << QStringLiteral("Attenzione: l'articolo ") + a->CodicePrecedente + QLatin1Char(' ') + a->EstPrecedente +
                       QStringLiteral(" ricorre più volte nella stessa catena") + suffisso;
            return {};
        }
        corrente = a->CodicePrecedente;
        estCorrente = a->EstPrecedente;
        // An empty code marks the first member and is not recorded as visited.
        if (!corrente.isEmpty()) visitati.insert(p);
    }
    if (!ultimo) return {};

    // Forward along the substitute codes.
    std::vector<TMembroCatena> catena{{ultimo->Codice, ultimo->Estensione}};
    const TArticoloCatena* r = ultimo;
    while (r) {
        const TMembroCatena s{r->CodiceSostituente, r->EstSostituente};
        if (s.Codice.isEmpty()) break;
        if (s.Codice == r->Codice) {
            log << QStringLiteral("Attenzione: l'articolo ") + r->Codice + QLatin1Char(' ') + r->Estensione +
                       QStringLiteral(" fa ") + QStringLiteral("riferimento a se stesso come codice sostituente") + suffisso;
            break;
        }
        // A return to a member already present closes the chain without a log line; the members
        // found so far are kept.
        if (std::find(catena.begin(), catena.end(), s) != catena.end()) break;
        catena.push_back(s);
        // A substitute missing from the archive is still a member, but it has no links to follow,
        // so the loop ends after it.
        r = archivio.Trova(s.Codice, s.Estensione);
    }
    return catena;
}

TValorizzazioneCatene::Esito TValorizzazioneCatene::Esegui(const TArchivioCatene& ditta, plat::Database& db,
                                                           plat::Transaction& tr)
{
    CateneScritte = 0;
    ErroreMembro.clear();
    ErroreTesto.clear();
    ErroreSql.clear();
    auto registra = [this](const QString& r) {
        if (Registra) Registra(r);
    };
    // A transaction already open is joined, so the commit or rollback below also settles any
    // earlier work the caller did in it.
    tr.startIfNeeded();
    // Swallows its own failure, so that the error that led here is the one reported.
    auto annulla = [&tr] {
        try {
            if (tr.inTransaction()) tr.rollback();
        } catch (...) {
            tr.forceEnd();
        }
    };
    try {
        plat::Statement s(&db, &tr);
        // Clears the rows of both companies, as the table is rebuilt whole.
        s.setSql(QStringLiteral("DELETE FROM CATENECAMBICOD"));
        s.execute();
    } catch (const std::exception& e) {
        annulla();
        ErroreTesto = QString::fromUtf8(e.what());
        return Esito::ErroreAzzeramento;
    }
    registra(QStringLiteral("Inizio riversamento catene"));

    const QString kInserimento = QStringLiteral("INSERT INTO CATENECAMBICOD (IDCATENA, DITTA, CODICEARTICOLO, ESTENSIONE, "
                                                "LIVELLO) VALUES (:IDCATENA, :DITTA, :CODICE, :ESTENSIONE, :LIVELLO)");
    plat::Statement ins(&db, &tr);
    ins.setSql(kInserimento);
    int prossima = 1;
    CateneDitta catene[2];

    // One company's part of one article: true when a chain was written.
    auto parte = [&](const TArchivioCatene& archivio, const TArticoloCatena& a, const QString& nomeDitta,
                     const QString& suffisso, CateneDitta& tab) -> bool {
        QStringList log;
        std::vector<TMembroCatena> catena;
        // Articles without links skip the walk and leave catena empty, which is also the result of
        // a walk that failed.
        if (a.HaLegami()) catena = RicavaCatenaArticolo(archivio, a.Codice, a.Estensione, suffisso, log);
        for (const QString& r : log) registra(r);
        const QString k = chiave(a.Codice, estensioneTabella(a.Estensione));
        const auto trovata = tab.catenaDi.constFind(k);
        if (trovata == tab.catenaDi.constEnd()) {
            if (catena.empty()) return false;
            int livello = 0;
            for (const TMembroCatena& m : catena) {
                const QString est = estensioneTabella(m.Estensione);
                // Levels follow the chain from its first member: A, B, C get 1, 2, 3.
                ParametriSql p{{QStringLiteral("IDCATENA"), prossima}, {QStringLiteral("DITTA"), nomeDitta},
                               {QStringLiteral("CODICE"), m.Codice},   {QStringLiteral("ESTENSIONE"), est},
                               {QStringLiteral("LIVELLO"), ++livello}};
                try {
                    for (const auto& [n, v] : p) ins.setParam(n, v);
                    ins.execute();
                } catch (const std::exception& e) {
                    // Records the member and the statement while they are known, then rethrows;
                    // the outer handler does the rollback and keeps this text.
                    ErroreMembro = m.Codice + QLatin1Char(' ') + m.Estensione;
                    ErroreTesto = QString::fromUtf8(e.what());
                    ErroreSql = kInserimento;
                    SalvaErroreSql(kInserimento, p);
                    throw;
                }
                const QString km = chiave(m.Codice, est);
                if (!tab.catenaDi.contains(km)) tab.catenaDi.insert(km, prossima);
                tab.membri[prossima].insert(km);
            }
            ++CateneScritte;
            return true;
        }
        // The article is already in a written chain, so nothing is inserted. Its own previous and
        // substitute codes are looked up among that chain's members, and a missing one is logged.
        if (!catena.empty()) {
            const QSet<QString>& membri = tab.membri[*trovata];
            if (!a.CodicePrecedente.isEmpty() &&
                !membri.contains(chiave(a.CodicePrecedente, estensioneTabella(a.EstPrecedente))))
                registra(QStringLiteral("Articolo ") + a.Codice + QLatin1Char(' ') + a.Estensione + QStringLiteral(": ") +
                         QStringLiteral("il codice precedente ") + a.CodicePrecedente + QLatin1Char(' ') + a.EstPrecedente +
                         QStringLiteral(" non è stato trovato nella catena") + suffisso);
            if (!a.CodiceSostituente.isEmpty() &&
                !membri.contains(chiave(a.CodiceSostituente, estensioneTabella(a.EstSostituente))))
                registra(QStringLiteral("Articolo ") + a.Codice + QLatin1Char(' ') + a.Estensione + QStringLiteral(": ") +
                         QStringLiteral("il codice sostituente ") + a.CodiceSostituente + QLatin1Char(' ') +
                         a.EstSostituente + QStringLiteral(" non è stato trovato nella catena") + suffisso);
        } else {
            // Reached, for example, when A names B as substitute and B has no links: A's chain has
            // already taken B in.
            registra(QStringLiteral("L'articolo ") + a.Codice + QLatin1Char(' ') + a.Estensione +
                     QStringLiteral(" NEUTRO è ") + QStringLiteral("stato valorizzato come catena") + suffisso);
        }
        return false;
    };

    const auto& articoli = ditta.Articoli();
    const qsizetype totale = qsizetype(articoli.size());
    int ultimaPercentuale = -1;
    const QString suffissoAlt = QStringLiteral(" (") + DittaAlternativa + QLatin1Char(')');
    try {
        for (qsizetype i = 0; i < totale; ++i) {
            const TArticoloCatena& a = articoli[size_t(i)];
            // Reports only when the rounded percentage changes. With 400 articles, i = 2 gives
            // 0.5, which rounds to 1. Starting from -1 lets the first article report 0.
            const int percentuale = int(qRound64(double(i) * 100.0 / double(totale)));
            if (Avanzamento && percentuale != ultimaPercentuale) {
                ultimaPercentuale = percentuale;
                Avanzamento(i, totale, QStringLiteral("Articolo: ") + a.Codice + QLatin1Char(' ') + a.Estensione);
            }
            bool scritta = parte(ditta, a, Ditta, QString(), catene[0]);
            if (Alternativo) {
                // The loop follows the main archive, so an article found just in the alternative
                // one is not a starting point, though it can enter a chain as a member.
                if (const TArticoloCatena* alt = Alternativo->Trova(a.Codice, a.Estensione))
                    scritta = parte(*Alternativo, *alt, DittaAlternativa, suffissoAlt, catene[1]) || scritta;
            }
            // Moves on once for both companies, so chains started by the same article share an
            // IDCATENA, while CateneScritte counts two. It must wait until both parts have used
            // the number.
            if (scritta) ++prossima;
        }
        ins.close();
        tr.commit();
    } catch (const std::exception& e) {
        // The text is still empty when the failure came from outside the insert, such as from the
        // commit.
        if (ErroreTesto.isEmpty()) ErroreTesto = QString::fromUtf8(e.what());
        ins.close();
        annulla();
        // The rollback took back the chains counted so far.
        CateneScritte = 0;
        return Esito::ErroreInserimento;
    }
    return Esito::Completata;
}

} // namespace warf
