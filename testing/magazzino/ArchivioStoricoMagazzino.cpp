/*
 * Builds the company archive, fills it with a fixed history and reads it back as text for
 * comparison. Writes and reads go through one connection opened on demand, each call in its own
 * transaction, so whatever esegui has written is committed when it returns. The recalculation
 * instead works on the database of a user context, in a single transaction that covers all the
 * periods it handles. Movements and orders do not touch the progressive rows here; these follow
 * when RicalcoloCompleto runs. AltroUtente stands apart, with its own connection and a transaction
 * left open to hold rows against the rest.
 */
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

#include <set>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "warehouse/recalc/PeriodoApertura.h"
#include "warehouse/recalc/RicalcoloProgMag.h"

namespace testing_support {

namespace {

using Parametri = std::vector<std::pair<QString, QVariant>>;

QVariant testoONull(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// A null becomes the word NULL so that comparisons can tell it from an empty string.
QString testo(const plat::Value& v)
{
    return v.isNull() ? QStringLiteral("NULL") : v.asString();
}

} // namespace

ArchivioStoricoMagazzino::ArchivioStoricoMagazzino(bool conStorico)
{
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaMagazzino(s);
    // The user and its current warehouse are set on each construction, outside the step, which
    // covers only the content of the company archive.
    utente = inst.addUser(QStringLiteral("mario"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    PassoModello(QStringLiteral("ArchivioStoricoMagazzino"), [&] {
        inst.applyCompanySchema(s);
        esegui(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, :D)"), {{"D", QStringLiteral("Sede")}});
        esegui(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, :D)"), {{"D", QStringLiteral("Deposito")}});

        // The numbers are signs and counters: presente is 1 to add to the stock and -1 to
        // subtract, the others say which totals the movement counts in. NO carries the same flags
        // as CA except for the last one, so an engine that ignored NESSUNAOPERAZIONE would count
        // it as a purchase.
        const struct {
            const char *codice, *descrizione;
            int presente, acquistata, venduta, altriCarichi, altriScarichi;
            const char *medio, *ultimoAcquisto, *nessuna;
        } causali[] = {
            {"CA", "Carico da fornitore", 1, 1, 0, 0, 0, "1", "1", "0"},
            {"SV", "Scarico per vendita", -1, 0, 1, 0, 0, "0", "0", "0"},
            {"RN", "Rettifica negativa", -1, 0, 0, 0, 1, "0", "0", "0"},
            {"GI", "Giacenza iniziale", 1, 0, 0, 1, 0, "1", "0", "0"},
            {"CH", "Chiusura", -1, 0, 0, 0, 1, "1", "0", "0"},
            {"NO", "Nessuna operazione", 1, 1, 0, 0, 0, "1", "1", "1"},
        };
        // Two flags are derived: :U feeds both the last purchase price and its date, and :DV
        // follows venduta. SV thus gets "0" for the purchase pair and "1" for the date of the last
        // sale.
        for (const auto& c : causali)
            esegui(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, "
                                  "MOVIMENTAQVENDUTA, MOVIMENTAQALTRICARICHI, MOVIMENTAQALTRISCARICHI, AGGIORNAPREZZOMEDIO, "
                                  "AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ, AGGIORNADATAULTIMAVEND, NESSUNAOPERAZIONE) "
                                  "VALUES (:C, :D, :P, :A, :V, :AC, :AS, :M, :U, :U, :DV, :N)"),
                   {{"C", QString::fromLatin1(c.codice)}, {"D", QString::fromLatin1(c.descrizione)}, {"P", c.presente},
                    {"A", c.acquistata}, {"V", c.venduta}, {"AC", c.altriCarichi}, {"AS", c.altriScarichi},
                    {"M", QString::fromLatin1(c.medio)}, {"U", QString::fromLatin1(c.ultimoAcquisto)},
                    {"DV", c.venduta ? QStringLiteral("1") : QStringLiteral("0")}, {"N", QString::fromLatin1(c.nessuna)}});
        esegui(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDFORCONQORD, INCORDCLICONQORD) VALUES "
                              "('OC', 'Ordine cliente', 0, 1)"));
        esegui(QStringLiteral("INSERT INTO CAUORD (CODICE, DESCRIZIONE, INCORDFORCONQORD, INCORDCLICONQORD) VALUES "
                              "('OF', 'Ordine fornitore', 1, 0)"));
        tabx(QStringLiteral("CausaleApertura"), QStringLiteral("GI"));
        tabx(QStringLiteral("CausaleChiusura"), QStringLiteral("CH"));
    });
    // Runs after the step, so the history is written and recalculated anew for each archive that
    // asks for it. It needs the causals and the user set above.
    if (conStorico) CaricaStorico();
}

ArchivioStoricoMagazzino::~ArchivioStoricoMagazzino()
{
    // Each unique_ptr owns only the slot that holds the module's pointer, so the module itself has
    // to be deleted by hand. This happens in the destructor body, while inst is still alive: the
    // modules were built on contexts it opened.
    for (auto& m : moduli_) delete *m;
    moduli_.clear();
    if (connessione_) connessione_->disconnect();
}

void ArchivioStoricoMagazzino::PassoModello(const QString& nome, const std::function<void()>& passo)
{
    inst.companyStep(nome, [&] {
        // Only the call that found no connection closes it. A step run after CaricaStorico, or
        // within another step, finds one open and leaves it for its owner to go on using.
        const bool giaAperta = connessione_ != nullptr;
        passo();
        if (!giaAperta && connessione_) {
            connessione_->disconnect();
            connessione_.reset();
        }
    });
}

plat::Database& ArchivioStoricoMagazzino::Connessione()
{
    if (!connessione_) {
        connessione_ = std::make_unique<plat::Database>();
        connessione_->databaseName = inst.companyArchive();
        connessione_->params = QStringList{QStringLiteral("user_name=SYSDBA")};
        connessione_->connect();
    }
    return *connessione_;
}

void ArchivioStoricoMagazzino::esegui(const QString& sql, const Parametri& parametri)
{
    plat::Database& db = Connessione();
    plat::Transaction tr(&db);
    tr.start();
    {
        // The inner block destroys the statement before its transaction commits. If the statement
        // throws, the commit is not reached.
        plat::Statement s(&db, &tr);
        warf::ImpostaIstruzione(s, sql, parametri);
        s.execQuery();
        s.close();
    }
    tr.commit();
}

ArchivioStoricoMagazzino::Righe ArchivioStoricoMagazzino::Leggi(const QString& sql, const Parametri& parametri)
{
    plat::Database& db = Connessione();
    plat::Transaction tr(&db);
    // Under read_committed with rec_version a read takes the last committed version of a row, so
    // rows that an AltroUtente has changed and still holds do not block it.
    tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version")};
    tr.start();
    Righe r;
    {
        plat::Statement s(&db, &tr);
        warf::ImpostaIstruzione(s, sql, parametri);
        for (s.execQuery(); !s.eof(); s.next()) {
            Riga riga;
            // Columns are keyed by name: two result columns with the same name would collapse into
            // one, and a row is walked in alphabetical order rather than in the order of the
            // select.
            for (int i = 0; i < s.fieldCount(); ++i) riga[s.fieldDef(i).name] = testo(s.field(i));
            r.push_back(riga);
        }
        s.close();
    }
    tr.commit();
    return r;
}

QString ArchivioStoricoMagazzino::scalare(const QString& sql, const Parametri& parametri)
{
    const Righe r = Leggi(sql, parametri);
    // Takes the alphabetically first column of the first row, so the select should name a single
    // column. No row gives an empty string, a null value gives "NULL".
    return r.empty() || r[0].empty() ? QString() : r[0].begin()->second;
}

void ArchivioStoricoMagazzino::tabx(const QString& nome, const QString& testo)
{
    // Deleting first keeps one general value per name when a setting is written again. Rows that
    // belong to a user are left alone.
    esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = :N AND UTENTE IS NULL"), {{"N", nome}});
    esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :N, :T)"),
           {{"N", nome}, {"T", testo}});
}

void ArchivioStoricoMagazzino::movimento(const MovimentoStorico& m)
{
    // The quantity is stored as given; the causal's sign decides whether it adds or subtracts.
    // :DATA serves both the movement date and the date of the reference document.
    esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                          "QUANTITA, PREZZO, RIFDATADOC, RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), :MAG, :CAU, "
                          ":DATA, :ART, :EST, :Q, :P, :DATA, 1)"),
           {{"MAG", m.magazzino}, {"CAU", m.causale}, {"DATA", m.data}, {"ART", m.articolo},
            {"EST", testoONull(m.estensione)}, {"Q", m.quantita}, {"P", m.prezzo}});
}

void ArchivioStoricoMagazzino::ordine(const OrdineStorico& o)
{
    // The cancelled quantity is fixed at 0, so what remains open is ordered less fulfilled: the A1
    // supplier order of 7 with 2 fulfilled leaves 5.
    esegui(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                          "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), :MAG, "
                          ":CAU, :DATA, :ART, :EST, :Q, :E, 0)"),
           {{"MAG", o.magazzino}, {"CAU", o.causale}, {"DATA", o.data}, {"ART", o.articolo},
            {"EST", testoONull(o.estensione)}, {"Q", o.ordinata}, {"E", o.evasa}});
}

void ArchivioStoricoMagazzino::apertura(int magazzino, int id, const QDate& data, const QDate& chiusuraCollegata)
{
    // An invalid closing date, the default, is stored as NULL: an opening without a linked
    // closing.
    esegui(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA, DATACHIUSURACOLLEGATA) "
                          "VALUES (:MAG, :ID, :DATA, :CHI)"),
           {{"MAG", magazzino}, {"ID", id}, {"DATA", data},
            {"CHI", chiusuraCollegata.isValid() ? QVariant(chiusuraCollegata) : QVariant()}});
}

void ArchivioStoricoMagazzino::CaricaStorico()
{
    // With NO left out, A1 stands at 10 + 10 - 8 = 12 at the end of 2022 and at 12 + 5 - 4 = 13
    // after 2023. A3 goes to 2 - 5 = -3 and returns to 3, A4 ends at 0, A2 at 5 for "S" and 7 for
    // "M", B1 at 15. Tests may rest on these figures, so a changed row shifts them. The empty
    // QString in the B1 rows is only there to reach the warehouse field.
    const MovimentoStorico movimenti[] = {
        {"A1", "CA", QDate(2022, 2, 10), 10, 5},
        {"A1", "CA", QDate(2022, 6, 1), 10, 7},
        {"A1", "SV", QDate(2022, 9, 15), 8, 12},
        {"A1", "NO", QDate(2022, 10, 1), 50, 1},
        {"A1", "CA", QDate(2023, 3, 1), 5, 8},
        {"A1", "SV", QDate(2023, 5, 20), 4, 12},
        {"A2", "CA", QDate(2022, 4, 4), 6, 3, "S"},
        {"A2", "CA", QDate(2022, 4, 4), 9, 3, "M"},
        {"A2", "SV", QDate(2022, 11, 30), 2, 6, "M"},
        {"A2", "SV", QDate(2023, 1, 10), 1, 6, "S"},
        {"A3", "CA", QDate(2022, 5, 5), 2, 10},
        {"A3", "SV", QDate(2022, 12, 1), 5, 20},
        {"A3", "CA", QDate(2023, 2, 2), 6, 11},
        {"A4", "CA", QDate(2022, 3, 3), 4, 2},
        {"A4", "RN", QDate(2022, 8, 8), 4, 2},
        {"B1", "CA", QDate(2022, 7, 7), 20, 4, QString(), 2},
        {"B1", "SV", QDate(2023, 7, 7), 5, 9, QString(), 2},
    };
    for (const auto& m : movimenti) movimento(m);
    // The orders have to be in place before the recalculation: A5 has no stock movement and
    // reaches the engine only through its order.
    ordine({"A5", "OC", QDate(2022, 12, 20), 3, 0});
    ordine({"A1", "OF", QDate(2023, 4, 1), 7, 2});
    RicalcoloCompleto();
}

void ArchivioStoricoMagazzino::RicalcoloCompleto(int magazzino)
{
    // The engine works on the context's own database, so it sees only what esegui has already
    // committed.
    warf::TTabXForm* ctx = *Contesto();
    plat::Database& db = ctx->IBDatabase1;
    plat::Transaction tr(&db);
    // A snapshot keeps the data read steady over all periods, and nowait makes a row held by
    // another transaction raise an error at once instead of hanging the test.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    {
        // The periods present in PROGMAG and, for a warehouse without rows,
        // its articles moved or ordered, into opening 0.
        std::set<std::pair<int, int>> periodi;
        {
            // The pairs are gathered in full before the engine writes its first row, so its output
            // cannot change the set being walked. With `magazzino` 0 all pairs found are kept.
            plat::Statement s(&db, &tr);
            s.setSql(QStringLiteral("SELECT DISTINCT MAGAZZINO, IDAPERTURA FROM PROGMAG UNION SELECT DISTINCT "
                                    "MAGAZZINO, 0 FROM MOVMAG WHERE NOT EXISTS (SELECT 1 FROM PROGMAG)"));
            for (s.execQuery(); !s.eof(); s.next())
                if (magazzino == 0 || s.field(0).asInteger() == magazzino)
                    periodi.insert({s.field(0).asInteger(), s.field(1).asInteger()});
            s.close();
        }
        warf::TRicalcoloProgMag motore(nullptr, ctx, &tr);
        for (const auto& [mag, idApertura] : periodi) {
            const warf::PeriodoApertura p =
                warf::PeriodoDellApertura(warf::LeggiAperture(db, tr, mag), idApertura, QDate::currentDate());
            // A period without a valid start is passed with a null QDateTime as its beginning.
            motore.ImpostaPeriodo(mag, idApertura, p.inizio.isValid() ? QDateTime(p.inizio, QTime(0, 0)) : QDateTime(),
                                  QDateTime(p.fine, QTime(0, 0)));
            // Articles come from the pair's progressive rows; for opening 0 of a warehouse that
            // has none, from its movements and orders. The check is made per warehouse, so the
            // rows just written for warehouse 1 do not hide B1 in warehouse 2. UNION drops
            // duplicates and COALESCE turns a missing extension into '': the history gives
            // warehouse 1 six entries, A1, A2 with "M", A2 with "S", A3, A4 and A5.
            plat::Statement s(&db, &tr);
            warf::ImpostaIstruzione(
                s,
                QStringLiteral("SELECT CODICE, COALESCE(ESTENSIONE, '') FROM PROGMAG WHERE MAGAZZINO = :MAG AND "
                               "IDAPERTURA = :IDAP UNION SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') FROM "
                               "MOVMAG WHERE MAGAZZINO = :MAG AND :IDAP = 0 AND NOT EXISTS (SELECT 1 FROM PROGMAG "
                               "WHERE MAGAZZINO = :MAG) UNION SELECT CODICEARTICOLO, COALESCE(ESTENSIONECODICEART, '') "
                               "FROM MOVORD WHERE MAGAZZINO = :MAG AND :IDAP = 0 AND NOT EXISTS (SELECT 1 FROM PROGMAG "
                               "WHERE MAGAZZINO = :MAG) ORDER BY 1, 2"),
                {{"MAG", mag}, {"IDAP", idApertura}});
            // The two lists run in parallel: the extension at an index belongs to the code at the
            // same index.
            QStringList codici, estensioni;
            for (s.execQuery(); !s.eof(); s.next()) {
                codici << s.field(0).asString();
                estensioni << s.field(1).asString();
            }
            s.close();
            // Article by article: the oracle stays off the set path.
            motore.CalcolaEMemorizzaArticoli(codici, estensioni, warf::TRicalcoloProgMag::Percorso::PerArticolo);
        }
    }
    // One commit for all periods: other connections see the new rows together, and an error on the
    // way leaves none of them committed.
    tr.commit();
}

ArchivioStoricoMagazzino::Righe ArchivioStoricoMagazzino::RigheProgMag(const QString& condizione)
{
    // The condition is placed in the SQL as text, without parameters. The fixed order is what lets
    // Differenza compare two results row by row.
    return Leggi(QStringLiteral("SELECT * FROM PROGMAG") +
                 (condizione.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condizione) +
                 QStringLiteral(" ORDER BY MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE"));
}

std::string ArchivioStoricoMagazzino::Testo(const Righe& righe)
{
    std::string s;
    for (const auto& r : righe) {
        for (const auto& [k, v] : r) s += k.toStdString() + '=' + v.toStdString() + ';';
        s += '\n';
    }
    return s;
}

std::string ArchivioStoricoMagazzino::Differenza(const Righe& a, const Righe& b)
{
    // Rows are paired by position, so both sides must come from selects with the same order.
    // Different counts are reported at once, without looking at the content.
    if (a.size() != b.size()) return "rows: " + std::to_string(a.size()) + " against " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (const auto& [colonna, valore] : a[i]) {
            // The walk follows the columns of `a`: one that `b` lacks shows as "(missing)", one
            // that only `b` has goes unnoticed. A changed quantity reads like "row 0 (A1)
            // QUANTITAPRESENTE: 13 against 12".
            const auto it = b[i].find(colonna);
            const QString altro = it == b[i].end() ? QStringLiteral("(missing)") : it->second;
            if (altro != valore)
                return "row " + std::to_string(i) + " (" + a[i].at(QStringLiteral("CODICE")).toStdString() + ") " +
                       colonna.toStdString() + ": " + valore.toStdString() + " against " + altro.toStdString();
        }
    return {};
}

ArchivioStoricoMagazzino::Righe ArchivioStoricoMagazzino::Istantanea()
{
    // The tables are joined into one list in a fixed sequence. Generated IDs are included, so a
    // movement deleted and written again with equal values still shows as a change.
    Righe r = Leggi(QStringLiteral("SELECT * FROM APERTUREMAG ORDER BY MAGAZZINO, IDAPERTURA"));
    for (const Righe& parte :
         {Leggi(QStringLiteral("SELECT * FROM MOVMAG ORDER BY ID")), RigheProgMag(),
          Leggi(QStringLiteral("SELECT NOME, TESTO FROM TABX WHERE NOME = 'IDAperturaCorrente'"))})
        r.insert(r.end(), parte.begin(), parte.end());
    return r;
}

warf::TTabXForm** ArchivioStoricoMagazzino::Contesto() { return inst.openContext(utente); }

warf::TDataModuleBase** ArchivioStoricoMagazzino::Modulo()
{
    warf::TTabXForm** slot = Contesto();
    // The slot lives on the heap, so the address returned stays valid when the vector grows with
    // further modules. The archive keeps ownership, and the caller must not delete the module.
    moduli_.push_back(std::make_unique<warf::TDataModuleBase*>(new warf::TDataModuleWarf(slot)));
    return moduli_.back().get();
}

AltroUtente::AltroUtente(ArchivioStoricoMagazzino& a) : db_(std::make_unique<plat::Database>())
{
    // A separate connection is needed for real conflicts: rows held here belong to another
    // transaction on another attachment, as those of a second user would.
    db_->databaseName = a.inst.companyArchive();
    db_->params = QStringList{QStringLiteral("user_name=SYSDBA")};
    db_->connect();
}

AltroUtente::~AltroUtente()
{
    // An exception leaving a destructor would end the program, so errors while closing are
    // swallowed. The rollback comes first, as the transaction needs its connection.
    try {
        Rilascia();
        db_->disconnect();
    } catch (...) {
    }
}

void AltroUtente::Tiene(const QString& sql)
{
    if (!tr_) {
        tr_ = std::make_unique<plat::Transaction>(db_.get());
        tr_->start();
    }
    // Closing the statement does not end the transaction, so the rows it wrote stay held. Further
    // calls add to the same transaction until Rilascia.
    plat::Statement s(db_.get(), tr_.get());
    s.setSql(sql);
    s.execQuery();
    s.close();
}

void AltroUtente::Rilascia()
{
    // Does nothing when no transaction is held, so it may be called twice or before the
    // destructor. Dropping the object afterwards makes the next Tiene start a new transaction.
    if (!tr_) return;
    if (tr_->inTransaction()) tr_->rollback();
    tr_.reset();
}

} // namespace testing_support
