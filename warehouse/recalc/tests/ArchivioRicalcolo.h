/*
 * Gives each recalculation test its own company archive, built from the parameter and warehouse
 * schemas with warehouse 1 already in it. The writers turn small structs or "COL=value" texts into
 * SQL literals and insert the rows through esegui, so a test states only the columns it cares
 * about. The code under test then runs on contexts or data modules that the fixture creates and
 * owns. Results are read back on a separate connection, or on the test's own transaction when
 * uncommitted rows must count, and two sets of rows can be compared as text.
 */
#pragma once
// A company archive with the warehouse tables, a user, and small writers
// of causals, movements, order movements, openings, progressive rows and
// serials for the recalculation tests; readers of a stored row.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace ricalcolo_test {

// A stock movement; dates are "yyyy-mm-dd", an empty text is NULL.
struct Mov {
    QString articolo;
    QString causale;
    QString data;
    QString quantita;
    // Zero unless given; an explicitly empty text stores NULL, which is how a test gets a movement
    // with its price missing.
    QString prezzo = QStringLiteral("0");
    std::optional<QString> estensione;   // none: NULL
    QString rifDataDoc;                  // empty: the movement's date
    // Goes to RIFNRIGADOC, which settles the last purchase price among loads of the same date: row
    // 3 at price 5 wins over row 2 at price 7.
    int rifNRiga = 1;
    int magazzino = 1;
    QString seriale;
    int chiusuraSer = 0;
};

// An order movement, written to warehouse 1. Quantities are SQL number texts and an empty one is
// NULL, not zero: "10", "3", "1" leaves 6 open, while "5" with the other two empty stores two
// NULLs.
struct Ord {
    QString articolo;
    QString causale;
    QString data;
    QString ordinata;
    QString evasa;
    QString annullata;
    QString noEcommerce;
    std::optional<QString> estensione;
};

inline QString lit(const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(v); }
// Unlike lit, keeps an empty text apart from a missing one: no value gives NULL, an empty value
// gives ''. The recalculation cases need both kinds of extension on one article.
inline QString estLit(const std::optional<QString>& e)
{
    return e ? QStringLiteral("'%1'").arg(*e) : QStringLiteral("NULL");
}
// The text goes into the statement unquoted, so "0.01" reaches the database as that exact decimal
// without passing through a double.
inline QString num(const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : v; }

class ArchivioRicalcolo : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, since the tables every writer
    // inserts into are created here.
    void SetUp() override
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
        // The warehouse that Mov defaults to and that ordine and progressivo always write to.
        esegui(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    }

    void TearDown() override
    {
        // Modules go first: each was built on the address of a context cell, which the loop below
        // frees.
        moduli.clear();
        for (warf::TTabXForm** s : celle) {
            // Both levels are owned here, the context and the heap cell that points to it.
            delete *s;
            delete s;
        }
        if (lettore_) lettore_->disconnect();
    }

    // A derived class that declares its own esegui hides this one and has to call it as
    // ArchivioRicalcolo::esegui; the writers of this class still use this one.
    void esegui(const QString& sql) { inst.companyExec(sql); }
    QString scalare(const QString& sql) { return inst.companyScalar(sql); }

    // Adds a row and never replaces one, so changing a setting already written takes an UPDATE of
    // TABX.
    void tabx(const QString& nome, const QString& testo)
    {
        esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                   .arg(nome, testo));
    }

    // "COL=value;COL=value" with SQL literals.
    void causale(const QString& codice, const QString& colonne)
    {
        QStringList c{QStringLiteral("CODICE")}, v{lit(codice)};
        // "A=1;B='x'" gives columns A and B with values 1 and 'x'. A value may contain '=',
        // because everything after the first one is kept, but not ';'. An empty text leaves just
        // the code.
        for (const QString& kv : colonne.split(';', Qt::SkipEmptyParts)) {
            c << kv.section('=', 0, 0);
            v << kv.section('=', 1);
        }
        esegui(QStringLiteral("INSERT INTO CAUMAG1 (%1) VALUES (%2)").arg(c.join(','), v.join(',')));
    }
    // The two flags decide which total an order feeds: 1, 0 counts in ORDINIFOR and 0, 1 in
    // ORDINICLI.
    void causaleOrdini(const QString& codice, int fornitori, int clienti)
    {
        esegui(QStringLiteral("INSERT INTO CAUORD (CODICE, INCORDFORCONQORD, INCORDCLICONQORD) VALUES ('%1', %2, %3)")
                   .arg(codice)
                   .arg(fornitori)
                   .arg(clienti));
    }

    // Returned as text so that a test can also run it in a transaction of its own and leave it
    // uncommitted. The arg calls fill the lowest placeholders left, %1, then %2 to %8 together,
    // then %9 to %11, so their order must follow the column list.
    QString movimentoSql(const Mov& m)
    {
        return QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                              "QUANTITA, PREZZO, RIFDATADOC, RIFNRIGADOC, NUMEROSERIALE, CHIUSURA_SER) VALUES "
                              "(GEN_ID(IDMOVMAGCOUNTER, 1), %1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
            .arg(m.magazzino)
            .arg(lit(m.causale), lit(m.data), lit(m.articolo), estLit(m.estensione),
                 num(m.quantita), num(m.prezzo), lit(m.rifDataDoc.isEmpty() ? m.data : m.rifDataDoc))
            .arg(m.rifNRiga)
            .arg(lit(m.seriale))
            .arg(m.chiusuraSer);
    }
    void movimento(const Mov& m) { esegui(movimentoSql(m)); }

    void ordine(const Ord& o)
    {
        esegui(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                              "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA, NOECOMMERCE) VALUES "
                              "(GEN_ID(IDMOVORDCOUNTER, 1), 1, %1, %2, %3, %4, %5, %6, %7, %8)")
                   .arg(lit(o.causale), lit(o.data), lit(o.articolo),
                        estLit(o.estensione), num(o.ordinata), num(o.evasa),
                        num(o.annullata), lit(o.noEcommerce)));
    }

    // The date is quoted even when empty, so one must be given; no closing date is stored.
    void apertura(int magazzino, int id, const QString& data)
    {
        esegui(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (%1, %2, '%3')")
                   .arg(magazzino)
                   .arg(id)
                   .arg(data));
    }

    // A progressive row with the given "COL=value" columns.
    void progressivo(int idApertura, const QString& codice, const QString& colonne = QString(),
                     std::optional<QString> estensione = std::nullopt)
    {
        // Fixed columns come first and the caller's are appended. The ID is drawn from the
        // generator, so rows get rising ids in the order they are written.
        QStringList c{QStringLiteral("ID"), QStringLiteral("MAGAZZINO"), QStringLiteral("IDAPERTURA"),
                      QStringLiteral("CODICE"), QStringLiteral("ESTENSIONE")};
        QStringList v{QStringLiteral("GEN_ID(IDPROGMAGCOUNTER, 1)"), QStringLiteral("1"), QString::number(idApertura),
                      lit(codice), estLit(estensione)};
        for (const QString& kv : colonne.split(';', Qt::SkipEmptyParts)) {
            c << kv.section('=', 0, 0);
            v << kv.section('=', 1);
        }
        esegui(QStringLiteral("INSERT INTO PROGMAG (%1) VALUES (%2)").arg(c.join(','), v.join(',')));
    }

    // Every serial belongs to the article 'ARTS'.
    void seriale(const QString& s, const QString& colonne = QString())
    {
        QStringList c{QStringLiteral("SERIALE"), QStringLiteral("CODICEARTICOLO")}, v{lit(s), QStringLiteral("'ARTS'")};
        for (const QString& kv : colonne.split(';', Qt::SkipEmptyParts)) {
            c << kv.section('=', 0, 0);
            v << kv.section('=', 1);
        }
        esegui(QStringLiteral("INSERT INTO SERIALI (%1) VALUES (%2)").arg(c.join(','), v.join(',')));
    }

    warf::TTabXForm* contesto()
    {
        // The cell lives on the heap so that its address stays valid for a module while celle
        // grows.
        auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
        (*slot)->SetUserPerNum(utente);
        // EXPECT and not ASSERT, which needs a function returning void; after a failed connection
        // the test is marked failed but goes on.
        EXPECT_TRUE((*slot)->ConnettiDatabase0(inst.companyArchive()));
        celle.push_back(slot);
        return *slot;
    }
    warf::TDataModuleWarf& modulo()
    {
        // Each module gets a new context, the one just added at the back of celle.
        contesto();
        moduli.push_back(std::make_unique<warf::TDataModuleWarf>(celle.back()));
        return *moduli.back();
    }

    // A connection of the test's own to the company archive, opened on
    // first use.
    plat::Database& connessione()
    {
        if (!lettore_) {
            lettore_ = std::make_unique<plat::Database>();
            lettore_->databaseName = inst.companyArchive();
            lettore_->params = QStringList{QStringLiteral("user_name=SYSDBA")};
            lettore_->connect();
        }
        return *lettore_;
    }

    // The committed columns of a row, read on a fresh transaction.
    std::map<QString, plat::Value> leggi(const QString& sql)
    {
        plat::Transaction tr(&connessione());
        // With rec_version a row being changed by an open transaction is read in its last
        // committed version.
        tr.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version")};
        tr.start();
        std::map<QString, plat::Value> r;
        {
            plat::Statement s(&connessione(), &tr);
            s.setSql(sql);
            s.execQuery();
            // Just the first row is taken; with no row the map stays empty, which callers test
            // for.
            if (!s.eof())
                for (int i = 0; i < s.fieldCount(); ++i) r[s.fieldDef(i).name] = s.field(i);
        }
        tr.commit();
        return r;
    }
    // Does not look at the extension, so it suits codes with a single row in that opening.
    std::map<QString, plat::Value> rigaProgMag(const QString& codice, int idApertura = 1)
    {
        return leggi(QStringLiteral("SELECT * FROM PROGMAG WHERE MAGAZZINO = 1 AND IDAPERTURA = %1 AND CODICE = '%2'")
                         .arg(idApertura)
                         .arg(codice));
    }

    // Every progressive row, in ID order, each column as text ("NULL" for
    // none), read on `tr` (so that uncommitted rows count) or, without it,
    // as committed.
    using Righe = std::vector<std::map<QString, QString>>;
    Righe righeProgMag(plat::Transaction* tr = nullptr)
    {
        auto leggiTutte = [](plat::Statement& s) {
            Righe r;
            s.setSql(QStringLiteral("SELECT * FROM PROGMAG ORDER BY ID"));
            for (s.execQuery(); !s.eof(); s.next()) {
                std::map<QString, QString> riga;
                for (int i = 0; i < s.fieldCount(); ++i)
                    riga[s.fieldDef(i).name] = s.field(i).isNull() ? QStringLiteral("NULL") : s.field(i).asString();
                r.push_back(riga);
            }
            s.close();
            return r;
        };
        // The caller's transaction is left open, for the caller to commit or roll back.
        if (tr) {
            plat::Statement s(tr->database(), tr);
            return leggiTutte(s);
        }
        plat::Transaction lettura(&connessione());
        lettura.params = QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version")};
        lettura.start();
        Righe r;
        {
            plat::Statement s(&connessione(), &lettura);
            r = leggiTutte(s);
        }
        lettura.commit();
        return r;
    }
    // The first difference between two sets of rows, empty when none.
    static std::string differenza(const Righe& a, const Righe& b)
    {
        if (a.size() != b.size()) return "rows: " + std::to_string(a.size()) + " against " + std::to_string(b.size());
        // Rows are paired by position, which works because both sets come in ID order, and the
        // columns of `a` must all exist in `b`. A difference reads like "row 5 (P03) PREZZOMEDIO:
        // 2.4 against 2.5".
        for (size_t i = 0; i < a.size(); ++i)
            for (const auto& [colonna, valore] : a[i])
                if (b[i].at(colonna) != valore)
                    return "row " + a[i].at(QStringLiteral("ID")).toStdString() + " (" +
                           a[i].at(QStringLiteral("CODICE")).toStdString() + ") " + colonna.toStdString() + ": " +
                           valore.toStdString() + " against " + b[i].at(colonna).toStdString();
        return {};
    }

    // Declared first, so it is destroyed last, after everything connected to its archive.
    testing_support::TestInstallation inst;
    int utente = 0;
    std::vector<warf::TTabXForm**> celle;
    std::vector<std::unique_ptr<warf::TDataModuleWarf>> moduli;
    std::unique_ptr<plat::Database> lettore_;
};

} // namespace ricalcolo_test
