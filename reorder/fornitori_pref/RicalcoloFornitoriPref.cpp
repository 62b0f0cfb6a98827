/*
 * Ranks up to four suppliers for each chosen article and writes them to ANAMAG. Esegui reads its
 * sources into memory in maps keyed by articolo and chiave, hands each article's candidates to
 * ClassificaFornitori, and turns the slots it gets back into one update per article.
 * ClassificaFornitori touches no database, so the ranking can be tried on plain values. The two
 * meet only in CandidatiFornitori: Esegui filters out blocked or unknown suppliers before the
 * ranking, which knows nothing of such rules.
 */
#include "reorder/fornitori_pref/RicalcoloFornitoriPref.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// A code as the engine compares it: trailing blanks do not count.
QString chiave(const QString& t) { return TogliSpaziFinali(t); }

// The separator keeps the two parts apart: "AB" with "C" and "A" with "BC" would otherwise share a
// key. A null and an empty extension give the same key, as the COALESCE in the queries does.
QString articolo(const QString& codice, const QString& estensione)
{
    return chiave(codice) + QChar(0x1F) + chiave(estensione);
}

QString testo(const plat::Value& v) { return v.isNull() ? QString() : v.asString(); }

} // namespace

void DichiaraSchemaFornitoriPref(Schema& s)
{
    TableDecl& t = s.table(QStringLiteral("LOGRICFORNPREF"));
    // The class columns are narrower than the 128 characters the article filter accepts. A filter
    // of 11 characters therefore reads without error but makes the log insert fail, which Esegui
    // reports without losing the updates.
    t.columns = {Colonna("ID", "INTEGER", true), Colonna("DATA", "DATE"),        Colonna("NUMFORNPREF", "INTEGER"),
                 Colonna("CLASS1", "VARCHAR(10)"), Colonna("CLASS2", "VARCHAR(10)"), Colonna("CLASS3", "VARCHAR(10)"),
                 Colonna("CAUSALIMAG", "VARCHAR(128)")};
    t.primaryKey = {QStringLiteral("ID")};
    s.generator(QStringLiteral("IDLogRicFornPrefCOUNTER"));
}

SlotFornitori ClassificaFornitori(const CandidatiFornitori& c)
{
    // The slots start as empty strings and fill from the front, so the first empty one marks the
    // end of the ranking.
    SlotFornitori slot;
    QSet<QString> presi;
    size_t pieni = 0;
    // Every source goes through this one gate, so a supplier met earlier keeps its better place.
    // Comparison uses the trimmed key but the slot keeps the text as offered: "A" followed by "A "
    // leaves "A" alone.
    auto offri = [&](const QString& f) {
        const QString k = chiave(f);
        if (k.isEmpty() || pieni == slot.size() || presi.contains(k)) return;
        presi.insert(k);
        slot[pieni++] = f;
    };

    // The empty check matters because max_element would return end(), which must not be
    // dereferenced.
    if (c.primoUltimoAcquisto && !c.acquisti.empty()) {
        const auto u = std::max_element(c.acquisti.begin(), c.acquisti.end(),
                                        [](const AcquistiFornitore& a, const AcquistiFornitore& b) {
                                            if (a.ultimaData != b.ultimaData) return a.ultimaData < b.ultimaData;
                                            return a.ultimoId < b.ultimoId;
                                        });
        offri(u->fornitore);
    }
    std::vector<AcquistiFornitore> perQuantita = c.acquisti;
    // Sorts a copy, as the candidates are const. With 5 pieces each for C and B on 1 February and
    // A on 1 March, the order is A, B, C: the date puts A first, the code decides the rest.
    std::stable_sort(perQuantita.begin(), perQuantita.end(), [](const AcquistiFornitore& a, const AcquistiFornitore& b) {
        if (a.quantita != b.quantita) return a.quantita > b.quantita;
        if (a.ultimaData != b.ultimaData) return a.ultimaData > b.ultimaData;
        return chiave(a.fornitore) < chiave(b.fornitore);
    });
    // The supplier of the latest purchase comes round again here and is passed over by offri.
    for (const AcquistiFornitore& a : perQuantita) offri(a.fornitore);
    for (const QString& f : c.attuali) offri(f);
    std::vector<PrezzoFornitore> perPrezzo = c.listino;
    // The price is compared only when both sides have one. An unpriced supplier carries 0 and
    // would otherwise come first: P3 unpriced, P2 at 4.5, P9 at 2 and P1 at 4.5 give P9, P1, P2,
    // P3.
    std::stable_sort(perPrezzo.begin(), perPrezzo.end(), [](const PrezzoFornitore& a, const PrezzoFornitore& b) {
        if (a.conPrezzo != b.conPrezzo) return a.conPrezzo;
        if (a.conPrezzo && a.prezzo != b.prezzo) return a.prezzo < b.prezzo;
        return chiave(a.fornitore) < chiave(b.fornitore);
    });
    for (const PrezzoFornitore& p : perPrezzo) offri(p.fornitore);
    return slot;
}

// Neither archive is owned, so both must outlive this object. The price list may be null, and a
// run then ranks without it.
TRicalcoloFornitoriPref::TRicalcoloFornitoriPref(plat::Database& ditta, plat::Database* listino)
    : ditta_(ditta), listino_(listino)
{
}

QString TRicalcoloFornitoriPref::TestoArticoli(const std::array<QString, 3>& classificazioni)
{
    // Esegui reads these columns by position, so their order must change together with its loop
    // over the fields.
    QString sql = QStringLiteral("SELECT CODICE, ESTENSIONE, FORNITORE, INFO1, INFO2, INFO3 FROM ANAMAG");
    QStringList dove;
    // An empty filter adds no condition, and three empty ones select the whole register. With only
    // the second set, the text ends in WHERE CLASSIFICAZIONE2 = CAST(:CLASS2 AS VARCHAR(128)).
    for (int n = 1; n <= 3; ++n)
        if (!classificazioni[size_t(n - 1)].isEmpty())
            // A filter longer than the column matches nothing rather than
            // failing.
            dove << QStringLiteral("CLASSIFICAZIONE%1 = CAST(:CLASS%1 AS VARCHAR(128))").arg(n);
    if (!dove.isEmpty()) sql += QStringLiteral(" WHERE ") + dove.join(QStringLiteral(" AND "));
    return sql;
}

EsitoRicalcolo TRicalcoloFornitoriPref::Esegui(const ParametriRicalcolo& p)
{
    EsitoRicalcolo esito;
    // Bounds every later use of slot[i - 1]: 0 becomes 1 and 7 becomes 4.
    const int n = std::clamp(p.numeroFornitori, 1, 4);
    const QStringList causali = CausaliDaTesto(p.causali);
    // Calling an empty std::function throws, so a caller that sets no Registra is allowed for
    // here.
    auto registra = [this](const QString& r) {
        if (Registra) Registra(r);
    };

    plat::Transaction tr(&ditta_);
    // Concurrency gives the whole transaction one snapshot, so suppliers, articles and purchases
    // agree with each other even while others commit.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement s(&ditta_, &tr);

    // The suppliers: the blocked ones (BLOCCO 1) and the usable ones
    // (BLOCCO NULL or 0) with how many rows carry each code.
    QSet<QString> bloccati;
    // The count is kept because the sources ask different things: a purchase needs the code to be
    // present, a present supplier needs it on exactly one usable row.
    QHash<QString, int> utilizzabili;
    ImpostaIstruzione(s, QStringLiteral("SELECT CODICE, BLOCCO FROM FORNITO"), {});
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString k = chiave(testo(s.field(0)));
        const plat::Value b = s.field(1);
        // Any other value, such as 2, lands in neither set: the supplier is refused as a purchase
        // or present supplier but still accepted from the price list.
        if (b.isNull() || b.asInt64() == 0)
            ++utilizzabili[k];
        else if (b.asInt64() == 1)
            bloccati.insert(k);
    }
    s.close();

    // The articles, fetched whole: their number is the progress total.
    struct Articolo {
        QString codice, estensione;
        QString attuali[4];
    };
    std::vector<Articolo> articoli;
    {
        ParametriSql pa;
        // The same test as in TestoArticoli, so that each placeholder has its parameter and no
        // parameter lacks one. The apostrophe is replaced because articles store it that way:
        // DAD'I looks for DAD´I.
        for (int i = 1; i <= 3; ++i)
            if (!p.classificazioni[size_t(i - 1)].isEmpty())
                pa.emplace_back(QStringLiteral("CLASS%1").arg(i),
                                SostituisciApici(p.classificazioni[size_t(i - 1)], QStringLiteral("´")));
        ImpostaIstruzione(s, TestoArticoli(p.classificazioni), pa);
        for (s.execQuery(); !s.eof(); s.next()) {
            Articolo a;
            a.codice = testo(s.field(0));
            a.estensione = testo(s.field(1));
            for (int i = 0; i < 4; ++i) a.attuali[i] = testo(s.field(2 + i));
            articoli.push_back(std::move(a));
        }
        s.close();
    }
    esito.articoli = int(articoli.size());

    // The purchases since the current opening, summed per article and
    // supplier with the latest of them (date, then ID). Without an opening
    // row none counts.
    QHash<QString, std::vector<AcquistiFornitore>> acquisti;
    QDate apertura;
    ImpostaIstruzione(s, QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND IDAPERTURA = :AP"),
                      {{QStringLiteral("MAG"), p.magazzino}, {QStringLiteral("AP"), p.idApertura}});
    s.execQuery();
    const bool conApertura = !s.eof() && !s.field(0).isNull();
    if (conApertura) apertura = s.field(0).asDate();
    s.close();
    // Without a causal the IN list would be empty, which is not valid SQL.
    if (conApertura && !causali.isEmpty()) {
        QStringList segnaposto;
        ParametriSql pm{{QStringLiteral("APERTURA"), apertura}};
        for (int i = 0; i < causali.size(); ++i) {
            // A code longer than the causal column names no movement.
            segnaposto << QStringLiteral("CAST(:C%1 AS VARCHAR(128))").arg(i);
            pm.emplace_back(QStringLiteral("C%1").arg(i), causali[i]);
        }
        // The date test is strict, so a movement dated on the opening day is left out. It also
        // drops rows with a null date, which leaves a date in every row read below.
        ImpostaIstruzione(
            s,
            QStringLiteral("SELECT M.CODICEARTICOLO, COALESCE(M.ESTENSIONECODICEART, ''), M.CODICEFORNITORE, M.DATA, "
                           "M.QUANTITA, M.ID FROM MOVMAG M "
                           "WHERE M.CAUSALE IN (%1) AND M.DATA > :APERTURA AND M.CODICEARTICOLO IS NOT NULL AND "
                           "M.CODICEFORNITORE IS NOT NULL")
                .arg(segnaposto.join(QStringLiteral(", "))),
            pm);
        for (s.execQuery(); !s.eof(); s.next()) {
            const QString fornitore = testo(s.field(2));
            // Only a supplier of the register that is not blocked.
            if (!utilizzabili.contains(chiave(fornitore))) continue;
            auto& lista = acquisti[articolo(testo(s.field(0)), testo(s.field(1)))];
            const QDate data = s.field(3).asDate();
            // A null quantity adds nothing, yet its movement can still be the supplier's latest.
            const double q = s.field(4).isNull() ? 0.0 : s.field(4).asFloat();
            const qint64 id = s.field(5).asInt64();
            auto it = std::find_if(lista.begin(), lista.end(),
                                   [&](const AcquistiFornitore& a) { return chiave(a.fornitore) == chiave(fornitore); });
            if (it == lista.end()) {
                lista.push_back({fornitore, q, data, id});
                continue;
            }
            it->quantita += q;
            // The statement sets no order, so the latest movement is found by comparison.
            // Movements 3 and 5 on the same day leave 5, whichever arrives first.
            if (data > it->ultimaData || (data == it->ultimaData && id > it->ultimoId)) {
                it->ultimaData = data;
                it->ultimoId = id;
            }
        }
        s.close();
    }

    // The price list: each supplier of an article with its lowest price.
    QHash<QString, std::vector<PrezzoFornitore>> listino;
    // A missing or unconnected price list is no error: the articles simply get no candidates from
    // it.
    if (listino_ && listino_->connected()) {
        plat::Statement l(listino_, &listino_->readTransaction());
        ImpostaIstruzione(l,
                          QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, ''), CODICEFORN, MIN(PRLISTINO) FROM LISTINO "
                                         "WHERE CODICE IS NOT NULL AND CODICEFORN IS NOT NULL "
                                         "GROUP BY CODICE, COALESCE(ESTENSIONE, ''), CODICEFORN"),
                          {});
        for (l.execQuery(); !l.eof(); l.next()) {
            const QString fornitore = testo(l.field(2));
            if (bloccati.contains(chiave(fornitore))) continue;
            // MIN skips nulls and is null only when no row of the group has a price, so conPrezzo
            // stays false just then.
            PrezzoFornitore pf{fornitore, 0.0, !l.field(3).isNull()};
            if (pf.conPrezzo) pf.prezzo = l.field(3).asFloat();
            listino[articolo(testo(l.field(0)), testo(l.field(1)))].push_back(pf);
        }
        l.close();
    }

    // One update per article, the slots beyond N left alone.
    QStringList colonne{QStringLiteral("FORNITORE")};
    // N = 3 yields FORNITORE, INFO1 and INFO2. Each column name doubles as its parameter name,
    // which the binding below relies on.
    for (int i = 2; i <= n; ++i) colonne << QStringLiteral("INFO%1").arg(i - 1);
    QStringList assegnazioni;
    for (const QString& c : colonne) assegnazioni << c + QStringLiteral(" = :") + c;
    const QString aggiornamento = QStringLiteral("UPDATE ANAMAG SET ") + assegnazioni.join(QStringLiteral(", ")) +
                                  QStringLiteral(" WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE");

    TAmbitoScrittura ambito(ditta_, tr, FileErrori);
    qint64 fatti = 0;
    for (const Articolo& a : articoli) {
        const QString k = articolo(a.codice, a.estensione);
        CandidatiFornitori c;
        c.primoUltimoAcquisto = p.primoUltimoAcquisto;
        if (auto it = acquisti.constFind(k); it != acquisti.constEnd()) c.acquisti = *it;
        // An unknown code counts 0 and a code on two usable rows counts 2, so both are dropped
        // along with the blocked ones.
        for (const QString& f : a.attuali)
            if (utilizzabili.value(chiave(f)) == 1) c.attuali << f;
        if (auto it = listino.constFind(k); it != listino.constEnd()) c.listino = *it;
        const SlotFornitori slot = ClassificaFornitori(c);
        // The article is reported but not skipped: the update below still runs and clears its
        // first N columns.
        if (std::all_of(slot.begin(), slot.end(), [](const QString& f) { return f.isEmpty(); })) {
            ++esito.senzaFornitore;
            registra(QStringLiteral("Articolo: ") + a.codice + QStringLiteral(" estensione: ") + a.estensione +
                     QStringLiteral(" nessun fornitore trovato"));
        }
        // An empty first slot is written as an empty text, while the empty INFO slots become null.
        ParametriSql pu{{QStringLiteral("FORNITORE"), slot[0].isEmpty() ? QVariant(QString(QLatin1String(""))) : slot[0]}};
        for (int i = 2; i <= n; ++i)
            pu.emplace_back(QStringLiteral("INFO%1").arg(i - 1),
                            slot[size_t(i - 1)].isEmpty() ? QVariant() : QVariant(slot[size_t(i - 1)]));
        pu.emplace_back(QStringLiteral("CODICE"), a.codice);
        pu.emplace_back(QStringLiteral("ESTENSIONE"), a.estensione);
        // A refused write costs this article alone. Other exceptions leave Esegui before the
        // commit.
        try {
            ambito.Esegui(aggiornamento, pu);
            ++esito.aggiornati;
        } catch (const ErroreScrittura& e) {
            ++esito.errori;
            registra(QStringLiteral("Errore: ") + e.sql());
            registra(QStringLiteral("Articolo: ") + a.codice + QStringLiteral(" estensione: ") + a.estensione + QStringLiteral(" - ") +
                     e.testo());
        }
        // Refused articles count too, so the progress reaches the total. A false on the last call
        // still cancels the whole run.
        ++fatti;
        if (Avanzamento && !Avanzamento(fatti, qint64(articoli.size()))) {
            esito.annullato = true;
            return esito;  // the scope and the transaction roll back
        }
    }

    // The log row of the run.
    const QString inserimento = TestoInserimento(
        QStringLiteral("LOGRICFORNPREF"),
        {QStringLiteral("ID"), QStringLiteral("DATA"), QStringLiteral("NUMFORNPREF"), QStringLiteral("CLASS1"),
         QStringLiteral("CLASS2"), QStringLiteral("CLASS3"), QStringLiteral("CAUSALIMAG")});
    try {
        // Confines a failure of the log row to itself, so the updates made before it can still be
        // committed.
        plat::Savepoint sp(tr, QStringLiteral("LOGRICFORNPREF_RIGA"));
        // Generator values are not given back on rollback, so the IDs may have gaps.
        ImpostaIstruzione(s, QStringLiteral("SELECT GEN_ID(IDLogRicFornPrefCOUNTER, 1) FROM RDB$DATABASE"), {});
        s.execQuery();
        const qint64 id = s.field(0).asInt64();
        s.close();
        ParametriSql pl{{QStringLiteral("ID"), id},
                        {QStringLiteral("DATA"), p.data},
                        {QStringLiteral("NUMFORNPREF"), n}};
        for (int i = 1; i <= 3; ++i) {
            const QString& c = p.classificazioni[size_t(i - 1)];
            pl.emplace_back(QStringLiteral("CLASS%1").arg(i),
                            c.isEmpty() ? QVariant() : QVariant(SostituisciApici(c, QStringLiteral("´"))));
        }
        // The text as typed, not the parsed list: "CF, AQ" keeps its blank.
        pl.emplace_back(QStringLiteral("CAUSALIMAG"), p.causali);
        ambito.Esegui(inserimento, pl);
        sp.release();
        esito.logScritto = true;
    } catch (const ErroreScrittura& e) {
        registra(QStringLiteral("Errore: ") + e.sql());
        registra(e.testo());
    } catch (const plat::DbError& e) {
        registra(QStringLiteral("Errore: ") + inserimento);
        registra(e.text());
    }

    // A failed log row also arrives here, since both handlers only report it.
    ambito.Conferma();
    tr.commit();
    return esito;
}

} // namespace warf
