/*
 * Fills in and extends the supplier price list LISTINO, either from the article register ANAMAG or
 * from the purchase movements in MOVMAG. Each run reads its source rows and the list rows whole
 * into memory, matches them there through text keys, and then writes the differences one statement
 * at a time. The source tables and the list are reached through separate databases and
 * transactions, and changes are written only on the list side. Every write goes through scrivi,
 * which commits or rolls back by itself, so a run that meets errors keeps the rows already
 * written. The column table in ColonneSincListino fixes the order in which the register run
 * selects, compares and writes values, and the row positions used there depend on it.
 */
#include "pricelists/sync/SincListino.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "framework/db/AmbitoScrittura.h"
#include "framework/util/Testo.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// These are positions in the ColonneSincListino table, not in a database table: moving one of its
// first five entries means changing these too. Position 3, the third article code, takes no part
// in matching and has no constant.
constexpr int kCodice = 0, kEstensione = 1, kCodice2 = 2, kFornitore = 4;

// A key text as the engine compares it: trailing blanks do not count.
QString chiave(const QString& t)
{
    // Only trailing spaces go: "AB  " gives "AB", while " AB" keeps its leading blank and stays a
    // different key. A text of blanks alone becomes the empty key.
    int n = int(t.size());
    while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
    return t.left(n);
}

// A record read whole: each value in the order of its statement's columns.
struct Riga {
    std::vector<QVariant> v;
};

// Reads the complete result and closes the statement before returning, so the writes that follow,
// each with its own commit or rollback, run with no selection half read. The price is that the
// whole result sits in memory.
std::vector<Riga> leggi(plat::Database& db, plat::Transaction& tr, const QString& sql, const ParametriSql& p)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, sql, p);
    std::vector<Riga> righe;
    for (s.execQuery(); !s.eof(); s.next()) {
        Riga r;
        r.v.reserve(size_t(s.fieldCount()));
        for (int i = 0; i < s.fieldCount(); ++i) {
            const plat::Value x = s.field(i);
            // A NULL becomes an invalid QVariant, which keeps it distinct from an empty text; the
            // index and the fill test both rely on that difference.
            r.v.push_back(x.isNull() ? QVariant() : x.v);
        }
        righe.push_back(std::move(r));
    }
    s.close();
    return righe;
}

// Here NULL and empty text become the same, so a caller for which they differ has to test the
// QVariant first.
QString comeTesto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The rows of one side indexed by their cross codes. A NULL code of this
// side matches nothing; the other side's codes are looked up with NULL read
// as an empty text (its values reach the statement as parameters).
class IndiceIncrocio {
public:
    IndiceIncrocio(IncrocioCodice incrocio) : incrocio_(incrocio) {}

    void aggiungi(int riga, const QString& gruppo, const QVariant& codice1, const QVariant& codice2)
    {
        const bool c1 = !codice1.isNull(), c2 = !codice2.isNull();
        // The separator keeps group and code apart: without it group "A" with code "BC" and group
        // "AB" with code "C" would share one key. Both codes are prepared here, but the null flags
        // decide whether they are used.
        const QString k1 = gruppo + QChar(0x1F) + chiave(comeTesto(codice1));
        const QString k2 = gruppo + QChar(0x1F) + chiave(comeTesto(codice2));
        switch (incrocio_) {
        case IncrocioCodice::Codice1:
            if (c1) uno_[k1].push_back(riga);
            break;
        case IncrocioCodice::Codice2:
            if (c2) due_[k2].push_back(riga);
            break;
        case IncrocioCodice::Qualsiasi:
            // With Qualsiasi a row may sit in both maps, so one row can be reached through either
            // code; trova removes the repetition.
            if (c1) uno_[k1].push_back(riga);
            if (c2) due_[k2].push_back(riga);
            break;
        case IncrocioCodice::Entrambi:
            // With Entrambi both codes form a single key in uno_, and a row lacking either one is
            // left out altogether.
            if (c1 && c2) uno_[k1 + QChar(0x1E) + chiave(comeTesto(codice2))].push_back(riga);
            break;
        }
    }

    // The rows matching the codes, in the order they were added.
    std::vector<int> trova(const QString& gruppo, const QString& codice1, const QString& codice2) const
    {
        // The keys must be built exactly as in aggiungi. A missing code arrives here as empty
        // text, so it finds rows whose code is empty or all blanks, but not rows whose code is
        // NULL, since those were not indexed.
        const QString k1 = gruppo + QChar(0x1F) + chiave(codice1);
        const QString k2 = gruppo + QChar(0x1F) + chiave(codice2);
        auto da = [](const QHash<QString, std::vector<int>>& m, const QString& k) {
            auto i = m.constFind(k);
            return i == m.constEnd() ? std::vector<int>() : *i;
        };
        switch (incrocio_) {
        case IncrocioCodice::Codice1: return da(uno_, k1);
        case IncrocioCodice::Codice2: return da(due_, k2);
        case IncrocioCodice::Entrambi: return da(uno_, k1 + QChar(0x1E) + chiave(codice2));
        case IncrocioCodice::Qualsiasi: {
            std::vector<int> a = da(uno_, k1), b = da(due_, k2), u;
            // set_union needs both lists sorted, which holds because the callers add rows with
            // rising numbers. Rows {1, 4} by the first code and {4, 7} by the second give {1, 4,
            // 7}, so row 4 is handled once.
            std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(u));
            return u;
        }
        }
        return {};
    }

private:
    IncrocioCodice incrocio_;
    QHash<QString, std::vector<int>> uno_, due_;
};

// Selects the register columns in table order, so that value i of a row read with it belongs to
// entry i of ColonneSincListino.
QString selezioneArticoli()
{
    QStringList c;
    for (const ColonnaSinc& x : ColonneSincListino()) c << QString::fromLatin1(x.anagrafica);
    return QStringLiteral("SELECT ") + c.join(QStringLiteral(", ")) + QStringLiteral(" FROM ANAMAG");
}

QStringList colonneListino()
{
    QStringList c;
    for (const ColonnaSinc& x : ColonneSincListino()) c << QString::fromLatin1(x.listino);
    return c;
}

// A movement as the movement page reads it.
struct Movimento {
    qint64 id = 0;
    QString chiave;   // code, extension (absent = empty), supplier
    QDate data;
    double prezzo = 0;
    bool acquisto = false;
};

// The latest purchase of each article, extension and supplier: its date and
// the price of the movement of that day with the highest ID, whatever its
// causal; keys in the order of their first movement.
struct UltimiAcquisti {
    struct Acquisto {
        QDate data;
        // Starts below any non-negative ID, so that the first movement found on the latest day
        // replaces it and brings its price.
        qint64 id = -1;
        double prezzo = 0;
        QString codice, estensione, fornitore;
    };
    // Keeps the order that the hash below does not have; each key is entered once, when its first
    // purchase is met.
    std::vector<QString> ordine;
    QHash<QString, Acquisto> perChiave;
    // The selection that read them, for diagnosis.
    QString sql;
    ParametriSql parametri;
};

QString chiaveMov(const QString& codice, const QString& estensione, const QString& fornitore)
{
    return chiave(codice) + QChar(0x1F) + chiave(estensione) + QChar(0x1F) + chiave(fornitore);
}

// The supplier and article filters of a run, on the columns a table names
// them by (our own column names, never typed text).
void filtriFornitoreArticolo(QString& sql, ParametriSql& p, const FiltriMovimenti& f, const char* fornitore,
                             const char* codice, const char* estensione)
{
    // Each condition is appended with AND, so the statement passed in must already have a WHERE
    // clause. An empty supplier or article code means no restriction.
    if (!f.Fornitore.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :FORNITORE").arg(QLatin1String(fornitore));
        p.emplace_back(QStringLiteral("FORNITORE"), f.Fornitore);
    }
    if (!f.CodiceArticolo.isEmpty()) {
        // The extension counts only together with an article code. When it is empty it selects the
        // article without extension, stored as NULL or as empty text, and not all the extensions
        // of that code.
        sql += QStringLiteral(" AND %1 = :CODICE AND COALESCE(%2, '') = :ESTENSIONE")
                   .arg(QLatin1String(codice), QLatin1String(estensione));
        p.emplace_back(QStringLiteral("CODICE"), f.CodiceArticolo);
        p.emplace_back(QStringLiteral("ESTENSIONE"), f.EstensioneArticolo);
    }
}

// Works in two passes. The first finds the latest date of each key from purchase movements alone;
// the second takes the price from all movements of that date. With purchase 10 at 5.00 and
// non-purchase 12 at 4.50 on 3 May, and non-purchase 15 on 4 May, the date stays 3 May and the
// price becomes 4.50.
UltimiAcquisti ultimiAcquisti(plat::Database& db, plat::Transaction& tr, const FiltriMovimenti& f)
{
    // The causal is tested with EXISTS rather than a join, so a movement comes back once even if
    // several causal rows share its code. Movements without a date are excluded because the passes
    // below compare dates.
    QString sql = QStringLiteral(
        "SELECT M.ID, M.CODICEARTICOLO, COALESCE(M.ESTENSIONECODICEART, ''), M.CODICEFORNITORE, M.RIFDATADOC, "
        "M.PREZZO, CASE WHEN EXISTS (SELECT 1 FROM CAUMAG1 C WHERE C.CODICE = M.CAUSALE AND "
        "C.AGGIORNAULTIMOPACQ = '1') THEN 1 ELSE 0 END\n"
        "FROM MOVMAG M\n"
        "WHERE M.RIFDATADOC IS NOT NULL AND M.CODICEARTICOLO IS NOT NULL AND M.CODICEFORNITORE IS NOT NULL AND "
        "M.CODICEFORNITORE <> ''");
    ParametriSql p;
    filtriFornitoreArticolo(sql, p, f, "M.CODICEFORNITORE", "M.CODICEARTICOLO", "M.ESTENSIONECODICEART");
    if (f.Limite.isValid()) {
        sql += QStringLiteral(" AND M.RIFDATADOC <= :LIMITE");
        p.emplace_back(QStringLiteral("LIMITE"), f.Limite);
    }
    // In the order of the movements, so that every run sees the same first
    // purchase of each key and inserts the same way.
    sql += QStringLiteral(" ORDER BY M.ID");
    std::vector<Movimento> mov;
    UltimiAcquisti u;
    u.sql = sql;
    u.parametri = p;
    {
        plat::Statement s(&db, &tr);
        ImpostaIstruzione(s, sql, p);
        for (s.execQuery(); !s.eof(); s.next()) {
            Movimento m;
            m.id = s.field(0).asInt64();
            const QString codice = s.field(1).asString(), est = s.field(2).asString(), forn = s.field(3).asString();
            m.chiave = chiaveMov(codice, est, forn);
            m.data = s.field(4).asDate();
            // A movement without a price takes part with price zero, and that zero is the result
            // if it has the highest ID of the day.
            m.prezzo = s.field(5).isNull() ? 0.0 : s.field(5).asFloat();
            m.acquisto = s.field(6).asInteger() == 1;
            // Only a purchase may open a key or move its date forward; the other movements are
            // merely kept for the second pass.
            if (m.acquisto) {
                auto i = u.perChiave.find(m.chiave);
                if (i == u.perChiave.end()) {
                    u.ordine.push_back(m.chiave);
                    UltimiAcquisti::Acquisto a;
                    a.data = m.data;
                    a.codice = chiave(codice);
                    a.estensione = chiave(est);
                    a.fornitore = chiave(forn);
                    u.perChiave.insert(m.chiave, a);
                } else if (m.data > i->data) {
                    i->data = m.data;
                }
            }
            mov.push_back(std::move(m));
        }
        s.close();
    }
    for (const Movimento& m : mov) {
        auto i = u.perChiave.find(m.chiave);
        // This pass cannot be merged into the reading loop, because the final date of a key is
        // known only after its last purchase has been read. Keys without any purchase have no
        // entry and are skipped.
        if (i == u.perChiave.end() || m.data != i->data || m.id < i->id) continue;
        i->id = m.id;
        i->prezzo = m.prezzo;
    }
    return u;
}

} // namespace

const std::vector<ColonnaSinc>& ColonneSincListino()
{
    // Each entry gives the list column, the register column, the form of the value and, where set,
    // the flag that lets zero count as unfilled. The list name also serves as parameter name in
    // the statements, and entries 0 to 4 are addressed by position, so new columns belong at the
    // end.
    static const std::vector<ColonnaSinc> c = {
        {"CODICE", "CODICE", FormaValore::Testo},
        {"ESTENSIONE", "ESTENSIONE", FormaValore::Testo},
        {"CODICEART2", "CODICE2", FormaValore::Testo},
        {"CODICEART3", "CODICE3", FormaValore::Testo},
        {"CODICEFORN", "FORNITORE", FormaValore::Testo},
        {"DESCRIZIONE", "DESCRIZIONE1", FormaValore::Testo},
        {"UDM", "UDM", FormaValore::Testo},
        {"PRLISTINO", "PREZZOLISTINOFORNITORE", FormaValore::Prezzo, true},
        {"SCONTO1", "SCONTO1", FormaValore::Percentuale, true},
        {"SCONTO2", "SCONTO2", FormaValore::Percentuale, true},
        {"SCONTO3", "SCONTO3", FormaValore::Percentuale, true},
        {"PRACQNETTO", "PREZZOACQUISTONETTO", FormaValore::Prezzo, true},
        {"PERCONERI", "PERCONERI", FormaValore::Percentuale, true},
        {"NETPIUONER", "NETTOPIUONERI", FormaValore::Prezzo, true},
        {"PERCRICVEN", "PERCRICARICOVENDITA", FormaValore::Percentuale, true},
        {"PREZZOVEN", "PREZZOVENDITA", FormaValore::Prezzo, true},
        {"CODIVA", "CODIVA", FormaValore::CodiceIva},
        {"NOTE", "NOTE", FormaValore::Testo},
        {"INFO1", "INFO1", FormaValore::Testo},
        {"INFO2", "INFO2", FormaValore::Testo},
        {"INFO3", "INFO3", FormaValore::Testo},
        {"INFO4", "INFO4", FormaValore::Prezzo},
        {"INFO5", "INFO5", FormaValore::Prezzo},
        {"INFO6", "INFO6", FormaValore::Prezzo},
        {"PESO", "PESO", FormaValore::Prezzo},
        {"CLASSIFICAZIONE1", "CLASSIFICAZIONE1", FormaValore::Testo},
        {"CLASSIFICAZIONE2", "CLASSIFICAZIONE2", FormaValore::Testo},
        {"CLASSIFICAZIONE3", "CLASSIFICAZIONE3", FormaValore::Testo},
        {"CLASSIFICAZIONE4", "CLASSIFICAZIONE4", FormaValore::Testo},
        {"CLASSIFICAZIONE5", "CLASSIFICAZIONE5", FormaValore::Testo},
        {"CLASSIFICAZIONE6", "CLASSIFICAZIONE6", FormaValore::Testo},
        {"DATAINIZIOVALIDITA", "DATACREAZIONE", FormaValore::Data},
    };
    return c;
}

// Decides whether a list column may be overwritten. NULL always may, and so may an empty text, but
// a text of blanks counts as filled.
bool ColonnaNonValorizzata(const ColonnaSinc& c, const QVariant& v, bool zeroNonValore)
{
    if (v.isNull() || !v.isValid()) return true;
    if (c.forma == FormaValore::Testo) return v.toString().isEmpty();
    // Zero counts as unfilled only if both the run and the column allow it: with the option on, a
    // PRLISTINO of 0 is filled again, while an INFO4 of 0 is kept because its entry lacks the
    // flag.
    if (zeroNonValore && c.zeroNonValore) return v.toDouble() == 0.0;
    return false;
}

// Turns a register value into what the list stores. A missing text becomes empty and a missing
// price or percentage becomes zero, while a missing date or VAT code stays NULL. Prices are
// rounded to the decimals of the run, percentages to two.
QVariant ValoreSinc(const ColonnaSinc& c, const QVariant& a, int decimali)
{
    const bool nullo = a.isNull() || !a.isValid();
    switch (c.forma) {
    case FormaValore::Testo: return nullo ? QStringLiteral("") : a.toString();
    case FormaValore::Prezzo: return Arrotonda(decimali, nullo ? 0.0 : a.toDouble());
    case FormaValore::Percentuale: return Arrotonda(2, nullo ? 0.0 : a.toDouble());
    case FormaValore::Data: return nullo ? QVariant() : QVariant(a.toDate());
    case FormaValore::CodiceIva: {
        if (nullo || a.toString().trimmed().isEmpty()) return QVariant();
        bool ok = false;
        // The list takes the VAT code as a number: " 22 " gives 22, while "22A" does not convert
        // and gives NULL.
        const qint64 n = a.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    }
    return QVariant();
}

TSincListino::TSincListino(plat::Database& ditta, plat::Transaction& trDitta, plat::Database& listino,
                           plat::Transaction& trListino, int decimali)
    : ditta_(ditta), trDitta_(trDitta), listino_(listino), trListino_(trListino), decimali_(decimali)
{
}

// Runs one write as its own unit of work. The caller learns of a database failure only through the
// returned false, which it counts, and then goes on with the next row.
bool TSincListino::scrivi(plat::Statement& s, const QString& sql, const ParametriSql& p)
{
    try {
        ImpostaIstruzione(s, sql, p);
        s.execQuery();
        s.close();
        // The retaining commit makes this row permanent and keeps the transaction usable, so the
        // next write needs no new start. As every success is committed here, a later rollback
        // undoes just the statement that failed.
        trListino_.commitRetaining();
        return true;
    } catch (const plat::DbError& e) {
        // A second error while cleaning up is swallowed, so that the first one, which tells the
        // cause, still reaches the error file and OnErrore.
        try {
            s.close();
            trListino_.rollbackRetaining();
        } catch (const std::exception&) {
        }
        SalvaErroreSql(sql, p, QString(), FileErrori);
        if (OnErrore) OnErrore(e);
        return false;
    }
}

// The direction of matching depends on the operation. AggiornaPerIncrocio takes each list row and
// looks for articles, ignoring the supplier of the article; the other operations take each article
// and look for list rows of its own supplier, inserting a row where none is found.
EsitoSinc TSincListino::DaAnagrafica(OperazioneSincAnagrafica op, IncrocioCodice incrocio, const QString& fornitore,
                                     bool zeroNonValore)
{
    EsitoSinc esito;
    const auto& colonne = ColonneSincListino();
    trDitta_.startIfNeeded();
    trListino_.startIfNeeded();

    // The articles: of the chosen supplier, or of any usual supplier
    // (operation 3 takes every article, whatever its supplier).
    QString sqlArt = selezioneArticoli();
    ParametriSql pArt;
    // For AggiornaPerIncrocio the chosen supplier limits only the list rows read further down, so
    // a row can be completed from an article whose usual supplier is another one.
    if (op != OperazioneSincAnagrafica::AggiornaPerIncrocio) {
        if (!fornitore.isEmpty()) {
            sqlArt += QStringLiteral(" WHERE FORNITORE = :FORNITORE");
            pArt.emplace_back(QStringLiteral("FORNITORE"), fornitore);
        } else {
            sqlArt += QStringLiteral(" WHERE FORNITORE IS NOT NULL AND FORNITORE <> ''");
        }
    }
    // In the register's order, so that the missing rows are inserted (and
    // numbered) the same way on every run.
    sqlArt += QStringLiteral(" ORDER BY CODICE, ESTENSIONE");
    const std::vector<Riga> articoli = leggi(ditta_, trDitta_, sqlArt, pArt);

    // The list's rows: of the chosen supplier, or every row.
    const bool conValori = op != OperazioneSincAnagrafica::CreaMancanti;
    QString sqlLis = QStringLiteral("SELECT ID, ") +
                     (conValori ? colonneListino().join(QStringLiteral(", ")) : QStringLiteral("CODICE, CODICEART2, CODICEFORN")) +
                     QStringLiteral(" FROM LISTINO");
    ParametriSql pLis;
    if (!fornitore.isEmpty()) {
        sqlLis += QStringLiteral(" WHERE CODICEFORN = :FORNITORE");
        pLis.emplace_back(QStringLiteral("FORNITORE"), fornitore);
    }
    sqlLis += QStringLiteral(" ORDER BY ID");
    const std::vector<Riga> righe = leggi(listino_, trListino_, sqlLis, pLis);
    // Positions of the codes in a list row.
    const int lc1 = 1 + (conValori ? kCodice : 0), lc2 = 1 + (conValori ? kCodice2 : 1),
              lfo = 1 + (conValori ? kFornitore : 2);

    plat::Statement scrittura(&listino_, &trListino_);
    // The ID comes from the generator inside the statement, so the parameters cover only the
    // table's columns, each named after its list column.
    const QString sqlIns = QStringLiteral("INSERT INTO LISTINO (ID, ") + colonneListino().join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (GEN_ID(CONTATOREIDLISTINO, 1), :") +
                           colonneListino().join(QStringLiteral(", :")) + QLatin1Char(')');
    auto inserisci = [&](const Riga& a) {
        ParametriSql p;
        p.reserve(colonne.size());
        for (size_t i = 0; i < colonne.size(); ++i)
            p.emplace_back(QString::fromLatin1(colonne[i].listino), ValoreSinc(colonne[i], a.v[i], decimali_));
        if (scrivi(scrittura, sqlIns, p)) ++esito.Inseriti;
        else ++esito.Errori;
    };
    // Fills the unfilled columns of the row (as read) with the article's
    // values; a row with nothing to fill counts as updated too.
    auto completa = [&](const Riga& r, const Riga& a, bool zero) {
        QStringList assegna;
        ParametriSql p;
        for (size_t i = 0; i < colonne.size(); ++i) {
            // The row holds the values read before any write of this run. If two articles match
            // one row, both therefore see the same unfilled columns, and the values of the later
            // article remain.
            if (!ColonnaNonValorizzata(colonne[i], r.v[1 + i], zero)) continue;
            assegna << QString::fromLatin1(colonne[i].listino);
            p.emplace_back(QString::fromLatin1(colonne[i].listino), ValoreSinc(colonne[i], a.v[i], decimali_));
        }
        if (assegna.isEmpty()) {
            ++esito.Aggiornati;
            return;
        }
        // The row is addressed by its ID, so that other rows with the same codes and supplier are
        // left untouched.
        p.emplace_back(QStringLiteral("ID"), r.v[0]);
        if (scrivi(scrittura, TestoAggiornamento(QStringLiteral("LISTINO"), assegna, {QStringLiteral("ID")}), p))
            ++esito.Aggiornati;
        else
            ++esito.Errori;
    };

    if (op == OperazioneSincAnagrafica::AggiornaPerIncrocio) {
        // The group is empty both when adding and when searching, which is what keeps the supplier
        // out of this match.
        IndiceIncrocio indice(incrocio);
        for (int i = 0; i < int(articoli.size()); ++i)
            indice.aggiungi(i, QString(), articoli[size_t(i)].v[kCodice], articoli[size_t(i)].v[kCodice2]);
        for (const Riga& r : righe) {
            // Each matching pair is handled and counted separately: a row matched by two articles
            // adds two to the counts. A row with no article is passed over without being counted.
            for (int i : indice.trova(QString(), comeTesto(r.v[size_t(lc1)]), comeTesto(r.v[size_t(lc2)])))
                completa(r, articoli[size_t(i)], zeroNonValore);
        }
        return esito;
    }

    // The index describes the list as it was read. Rows inserted below do not enter it, so each
    // article is judged against the state before the run.
    IndiceIncrocio indice(incrocio);
    for (int i = 0; i < int(righe.size()); ++i) {
        const Riga& r = righe[size_t(i)];
        // Without this test a NULL supplier would be read as empty text and form a group of its
        // own.
        if (r.v[size_t(lfo)].isNull()) continue;
        indice.aggiungi(i, chiave(comeTesto(r.v[size_t(lfo)])), r.v[size_t(lc1)], r.v[size_t(lc2)]);
    }
    for (const Riga& a : articoli) {
        const std::vector<int> trovate = indice.trova(chiave(comeTesto(a.v[kFornitore])), comeTesto(a.v[kCodice]),
                                                      comeTesto(a.v[kCodice2]));
        // The counts have different units here: Inseriti and Invariati count articles, whereas
        // Aggiornati grows once for each list row found.
        if (trovate.empty()) {
            inserisci(a);
        } else if (op == OperazioneSincAnagrafica::CreaMancanti) {
            ++esito.Invariati;
        } else {
            // The false means that a zero already in the list counts as a filled value; the
            // zeroNonValore argument has effect only in AggiornaPerIncrocio.
            for (int i : trovate) completa(righe[size_t(i)], a, false);
        }
    }
    return esito;
}

// Sends one update for each list key that has a purchase, aimed at the rows with the latest
// validity start. For a key with starts of 1 January, 1 March and none, only the rows of 1 March
// get the new price.
EsitoSinc TSincListino::AggiornaDaMovimenti(const FiltriMovimenti& f)
{
    EsitoSinc esito;
    trDitta_.startIfNeeded();
    trListino_.startIfNeeded();
    // The keys of the list, each with the greatest validity start of its rows.
    QString sql = QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, ''), CODICEFORN, DATAINIZIOVALIDITA FROM LISTINO WHERE 1 = 1");
    ParametriSql p;
    // The condition 1 = 1 gives these filters a WHERE to attach to even when no other condition
    // exists.
    filtriFornitoreArticolo(sql, p, f, "CODICEFORN", "CODICE", "ESTENSIONE");
    // Code and supplier stay QVariant so that NULL can still be told from empty text when the
    // updates are built.
    struct Chiave {
        QVariant codice, fornitore;
        QString estensione;
        QDate inizio;   // null: no row of the key has a start
    };
    std::vector<Chiave> chiavi;
    QHash<QString, size_t> posizione;
    for (const Riga& r : leggi(listino_, trListino_, sql, p)) {
        // The \x01 mark gives NULL a key part of its own, so rows with a NULL code are not merged
        // with rows whose code is empty.
        const QString k = (r.v[0].isNull() ? QStringLiteral("\x01") : chiave(r.v[0].toString())) + QChar(0x1F) +
                          chiave(r.v[1].toString()) + QChar(0x1F) +
                          (r.v[2].isNull() ? QStringLiteral("\x01") : chiave(r.v[2].toString()));
        auto i = posizione.constFind(k);
        const QDate d = r.v[3].isNull() ? QDate() : r.v[3].toDate();
        if (i == posizione.constEnd()) {
            posizione.insert(k, chiavi.size());
            chiavi.push_back({r.v[0], r.v[2], r.v[1].toString(), d});
        } else if (d.isValid() && (!chiavi[*i].inizio.isValid() || d > chiavi[*i].inizio)) {
            // A row without a start does not replace a date already found, while any valid date
            // replaces a missing one.
            chiavi[*i].inizio = d;
        }
    }
    // Counts every distinct key read, including those skipped below for a NULL code or supplier or
    // for want of a purchase, so it can exceed the updated and failed counts together.
    esito.Trovati = int(chiavi.size());
    const UltimiAcquisti acquisti = ultimiAcquisti(ditta_, trDitta_, f);
    // The latest-purchase selection, for diagnosis, beside the statement file.
    SalvaErroreSql(acquisti.sql, acquisti.parametri, QString(), QStringLiteral("QUERY.SQL"));

    plat::Statement scrittura(&listino_, &trListino_);
    for (const Chiave& c : chiavi) {
        if (c.codice.isNull() || c.fornitore.isNull()) continue;
        auto a = acquisti.perChiave.constFind(chiaveMov(c.codice.toString(), c.estensione, c.fornitore.toString()));
        if (a == acquisti.perChiave.constEnd()) continue;
        ParametriSql pu{{QStringLiteral("PRACQNETTO"), Arrotonda(decimali_, a->prezzo)}};
        QString su = QStringLiteral("UPDATE LISTINO SET PRACQNETTO = :PRACQNETTO");
        // Without a limit date the rows keep their validity start.
        if (f.Limite.isValid()) {
            // The limit date is written as the new start, while the condition below still looks
            // for the old one. The two need separate parameters, LIMITE and INIZIO, and the WHERE
            // clause is tested against the values before the update.
            su += QStringLiteral(", DATAINIZIOVALIDITA = :LIMITE");
            pu.emplace_back(QStringLiteral("LIMITE"), f.Limite);
        }
        su += QStringLiteral(" WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE AND CODICEFORN = :FORNITORE");
        pu.emplace_back(QStringLiteral("CODICE"), c.codice);
        pu.emplace_back(QStringLiteral("ESTENSIONE"), c.estensione);
        pu.emplace_back(QStringLiteral("FORNITORE"), c.fornitore);
        if (c.inizio.isValid()) {
            su += QStringLiteral(" AND DATAINIZIOVALIDITA = :INIZIO");
            pu.emplace_back(QStringLiteral("INIZIO"), c.inizio);
        } else {
            // Needed as a branch of its own because comparing a column with a NULL parameter by =
            // selects no row.
            su += QStringLiteral(" AND DATAINIZIOVALIDITA IS NULL");
        }
        // Counts statements and therefore keys: one update may change several rows that share key
        // and start.
        if (scrivi(scrittura, su, pu)) ++esito.Aggiornati;
        else ++esito.Errori;
    }
    return esito;
}

// Adds a list row for each purchased key the list does not hold, provided the article is in the
// register. Keys passed over for either reason count in Trovati but in neither Inseriti nor
// Errori.
EsitoSinc TSincListino::InserisciDaMovimenti(const FiltriMovimenti& f)
{
    EsitoSinc esito;
    trDitta_.startIfNeeded();
    trListino_.startIfNeeded();
    const UltimiAcquisti acquisti = ultimiAcquisti(ditta_, trDitta_, f);
    esito.Trovati = int(acquisti.ordine.size());

    // The keys the list already holds.
    QString sql = QStringLiteral(
        "SELECT CODICE, COALESCE(ESTENSIONE, ''), CODICEFORN FROM LISTINO WHERE CODICE IS NOT NULL AND CODICEFORN IS NOT NULL");
    ParametriSql p;
    filtriFornitoreArticolo(sql, p, f, "CODICEFORN", "CODICE", "ESTENSIONE");
    SalvaErroreSql(sql, p, QString(), QStringLiteral("QUERY1.SQL"));
    // Built with chiaveMov like the keys of the purchases, so the two can be compared directly,
    // trailing blanks and absent extensions included.
    QSet<QString> presenti;
    for (const Riga& r : leggi(listino_, trListino_, sql, p))
        presenti.insert(chiaveMov(r.v[0].toString(), r.v[1].toString(), r.v[2].toString()));

    // The articles of the register, by code and extension (absent = empty).
    static const char* const colonneArt[] = {"CODICE",           "ESTENSIONE",       "DESCRIZIONE1",     "CODIVA",
                                             "UDM",              "INFO1",            "INFO2",            "INFO3",
                                             "INFO4",            "INFO5",            "INFO6",            "CLASSIFICAZIONE1",
                                             "CLASSIFICAZIONE2", "CLASSIFICAZIONE3", "CLASSIFICAZIONE4", "CLASSIFICAZIONE5",
                                             "CLASSIFICAZIONE6"};
    // Entry i here receives entry i of colonneArt, so both lists must change together. The loop
    // that fills the parameters also depends on the positions, since it treats 3 and 8 to 10 as
    // numbers.
    static const char* const colonneLis[] = {"CODICE",           "ESTENSIONE",       "DESCRIZIONE",      "CODIVA",
                                             "UDM",              "INFO1",            "INFO2",            "INFO3",
                                             "INFO4",            "INFO5",            "INFO6",            "CLASSIFICAZIONE1",
                                             "CLASSIFICAZIONE2", "CLASSIFICAZIONE3", "CLASSIFICAZIONE4", "CLASSIFICAZIONE5",
                                             "CLASSIFICAZIONE6"};
    QStringList ca;
    for (const char* c : colonneArt) ca << QString::fromLatin1(c);
    QString sqlArt = QStringLiteral("SELECT ") + ca.join(QStringLiteral(", ")) + QStringLiteral(" FROM ANAMAG");
    ParametriSql pa;
    if (!f.CodiceArticolo.isEmpty()) {
        sqlArt += QStringLiteral(" WHERE CODICE = :CODICE AND COALESCE(ESTENSIONE, '') = :ESTENSIONE");
        pa.emplace_back(QStringLiteral("CODICE"), f.CodiceArticolo);
        pa.emplace_back(QStringLiteral("ESTENSIONE"), f.EstensioneArticolo);
    }
    {
        // The movement and article selections, for diagnosis.
        ParametriSql tutti = acquisti.parametri;
        for (const auto& x : pa) tutti.push_back(x);
        SalvaErroreSql(acquisti.sql + QStringLiteral(";\n\n") + sqlArt, tutti, QString(), QStringLiteral("QUERY2.SQL"));
    }
    QHash<QString, Riga> articoli;
    for (Riga& r : leggi(ditta_, trDitta_, sqlArt, pa)) {
        const QString k = chiave(r.v[0].toString()) + QChar(0x1F) + chiave(comeTesto(r.v[1]));
        // If the register yields the same code and extension more than once after trimming, the
        // first row read is kept. A row is moved only when it is really stored.
        if (!articoli.contains(k)) articoli.insert(k, std::move(r));
    }

    QStringList cl{QStringLiteral("CODICEFORN"), QStringLiteral("PRACQNETTO")};
    for (const char* c : colonneLis) cl << QString::fromLatin1(c);
    const QString sqlIns = QStringLiteral("INSERT INTO LISTINO (ID, ") + cl.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (GEN_ID(CONTATOREIDLISTINO, 1), :") + cl.join(QStringLiteral(", :")) +
                           QLatin1Char(')');
    plat::Statement scrittura(&listino_, &trListino_);
    const QString acuto = QStringLiteral("\u00B4");
    // Walking ordine instead of the hash keeps the insertion sequence, and with it the order in
    // which the generator hands out IDs, tied to the order of the movements.
    for (const QString& k : acquisti.ordine) {
        if (presenti.contains(k)) continue;
        // On a const QHash the operator returns a copy; binding it to a const reference keeps that
        // copy alive until the end of the loop pass.
        const UltimiAcquisti::Acquisto& a = acquisti.perChiave[k];
        auto art = articoli.constFind(a.codice + QChar(0x1F) + a.estensione);
        if (art == articoli.constEnd()) continue;   // not in the register
        ParametriSql pi{{QStringLiteral("CODICEFORN"), SostituisciApici(a.fornitore, acuto)},
                        {QStringLiteral("PRACQNETTO"), Arrotonda(decimali_, a.prezzo)}};
        for (size_t i = 0; i < std::size(colonneLis); ++i) {
            const QVariant& v = art->v[i];
            const QString nome = QString::fromLatin1(colonneLis[i]);
            QVariant x;
            // Position 3 is CODIVA and 8 to 10 are INFO4 to INFO6. A blank becomes NULL and
            // anything else is passed on as read, without the rounding that ValoreSinc applies in
            // the register run.
            if (i == 3 || (i >= 8 && i <= 10)) {
                x = (v.isNull() || v.toString().trimmed().isEmpty()) ? QVariant() : v;   // numbers
            } else {
                const QString t = comeTesto(v);
                // An empty text is stored as NULL here, whereas the register run stores it as
                // empty text.
                x = t.isEmpty() ? QVariant() : QVariant(SostituisciApici(t, acuto));
            }
            pi.emplace_back(nome, x);
        }
        if (scrivi(scrittura, sqlIns, pi)) {
            ++esito.Inseriti;
            presenti.insert(k);
        } else {
            ++esito.Errori;
        }
    }
    return esito;
}

} // namespace warf
