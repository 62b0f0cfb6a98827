/*
 * Each test runs against a fresh archive: SetUp declares the tables, applies them to the
 * installation and creates the user. The test then writes its rows through the small writers,
 * which build INSERT text and pass it to esegui, and finally calls modulo() for a data module to
 * query. A module takes its settings from the archive as it stands when created, so TABX rows must
 * be written before the modulo() call that should see them. Modules and their contexts live until
 * TearDown.
 */
#pragma once
// A company archive with the warehouse tables (and the currency list), a
// user whose current warehouse is 1, and small writers of causals,
// movements, order movements, openings and progressive rows, for the tests
// of the quantity, average-cost and location operations.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

namespace quantita_test {

// A stock movement; dates are "yyyy-mm-dd" literals, an empty text is NULL.
struct Mov {
    // Tests fill this with designated initializers, which must follow declaration order, so moving
    // a field breaks their compilation.
    QString causale;
    QString data;
    // Numeric texts enter the SQL unquoted: write a decimal point, as in "5.5", and leave the text
    // empty for NULL.
    QString quantita;
    QString prezzo = QStringLiteral("0");
    QString articolo = QStringLiteral("ART1");
    // Three states: unset writes NULL, an empty string writes '', and "X" writes 'X'.
    std::optional<QString> estensione;   // none: NULL
    QString ubicazione;                  // empty: NULL
    QString rifDataDoc;
    QString rifNRigaDoc;
    int magazzino = 1;
    QString perOneri;
    QString movInValuta;
    QString codiceValuta;
};

// An order movement.
struct Ord {
    QString causale;
    QString data;
    QString ordinata;
    QString evasa;
    QString annullata;
    QString articolo = QStringLiteral("ART1");
    std::optional<QString> estensione;
    QString ubicazione;
    QString noEcommerce;
    int magazzino = 1;
};

class ArchivioMovimenti : public ::testing::Test {
protected:
    void SetUp() override
    {
        warf::Schema s;
        warf::DichiaraSchemaParametri(s);
        warf::DichiaraSchemaMagazzino(s);
        warf::TableDecl& divise = s.table(QStringLiteral("DIVISE"));
        divise.columns = {{QStringLiteral("CODICE"), QStringLiteral("INTEGER"), true, QString()},
                          {QStringLiteral("DESCRIZIONE"), QStringLiteral("VARCHAR(40)"), false, QString()}};
        divise.primaryKey = {QStringLiteral("CODICE")};
        // The schema must be complete here, DIVISE included, because the inserts that follow need
        // its tables.
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        esegui(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
    }

    void TearDown() override
    {
        // Modules go first because each was built on a cell freed below. For each cell the context
        // is deleted before the pointer that holds it.
        moduli.clear();
        for (warf::TTabXForm** s : celle) {
            delete *s;
            delete s;
        }
    }

    // A data module on a context of its own; it reads the company
    // settings present now.
    warf::TDataModuleWarf& modulo()
    {
        // The cell is a heap-allocated pointer, so its address stays the same when celle grows.
        auto** slot = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
        (*slot)->SetUserPerNum(utente);
        // ASSERT_TRUE can't be used in a function that returns a value, so a failed connection
        // marks the test as failed and execution continues.
        EXPECT_TRUE((*slot)->ConnettiDatabase0(inst.companyArchive()));
        // Stored before the module is built, so TearDown still frees the context if the
        // constructor throws.
        celle.push_back(slot);
        moduli.push_back(std::make_unique<warf::TDataModuleWarf>(slot));
        // The reference survives later calls: the vector may move its unique_ptrs, but not the
        // modules they own. Tests can therefore compare modules created under different settings.
        return *moduli.back();
    }

    void esegui(const QString& sql) { inst.companyExec(sql); }
    QString valore(const QString& sql) { return inst.companyScalar(sql); }

    void tabx(const QString& nome, const QString& testo)
    {
        esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')")
                   .arg(nome, testo));
    }

    // A stock causal: "COLUMN=value" pairs separated by ";" (texts quoted
    // by the caller).
    void causale(const QString& codice, const QString& assegnazioni)
    {
        QStringList colonne{QStringLiteral("CODICE")}, valori{quota(codice)};
        for (const QString& a : assegnazioni.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            colonne << a.section(QLatin1Char('='), 0, 0).trimmed();
            // Everything after the first "=" is the value, so it may contain "=" but never ";".
            // With code CAR, "MOVIMENTAQPRESENTE=1;AGGIORNAPREZZOMEDIO='1'" yields the values
            // 'CAR',1,'1'.
            valori << a.section(QLatin1Char('='), 1).trimmed();
        }
        esegui(QStringLiteral("INSERT INTO CAUMAG1 (%1) VALUES (%2)").arg(colonne.join(QLatin1Char(',')), valori.join(QLatin1Char(','))));
    }

    void causaleOrdini(const QString& codice, const QString& clienti, const QString& fornitori)
    {
        // Both multipliers are inserted as written, so a null needs the word NULL, not an empty
        // text.
        esegui(QStringLiteral("INSERT INTO CAUORD (CODICE, INCORDCLICONQORD, INCORDFORCONQORD) VALUES ('%1', %2, %3)")
                   .arg(codice, clienti, fornitori));
    }

    void movimento(const Mov& m)
    {
        // Each arg() fills the lowest markers left: %1 and %2 one by one, then nine texts for %3
        // to %11, then three for %12 to %14. A new column must keep list, markers and arguments
        // aligned.
        esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                              "QUANTITA, PREZZO, UBICAZIONE, RIFDATADOC, RIFNRIGADOC, PERCONERI, MOVINVALUTA, CODICEVALUTA) "
                              "VALUES (%1, %2, %3, %4, '%5', %6, %7, %8, %9, %10, %11, %12, %13, %14)")
                   .arg(++idMov)
                   .arg(m.magazzino)
                   .arg(quota(m.causale), quota(m.data), m.articolo,
                        m.estensione ? quota(*m.estensione, true) : QStringLiteral("NULL"), num(m.quantita), num(m.prezzo),
                        quota(m.ubicazione), quota(m.rifDataDoc), num(m.rifNRigaDoc))
                   .arg(num(m.perOneri), quota(m.movInValuta), num(m.codiceValuta)));
    }

    void ordine(const Ord& o)
    {
        esegui(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                              "QUANTITAORDINATA, QUANTITAEVASA, QUANTITAANNULLATA, UBICAZIONEMERCE, NOECOMMERCE) "
                              "VALUES (%1, %2, %3, %4, '%5', %6, %7, %8, %9, %10, %11)")
                   .arg(++idOrd)
                   .arg(o.magazzino)
                   .arg(quota(o.causale), quota(o.data), o.articolo,
                        o.estensione ? quota(*o.estensione, true) : QStringLiteral("NULL"), num(o.ordinata), num(o.evasa),
                        num(o.annullata), quota(o.ubicazione), quota(o.noEcommerce)));
    }

    void apertura(int magazzino, int id, const QString& data)
    {
        esegui(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (%1, %2, '%3')")
                   .arg(magazzino)
                   .arg(id)
                   .arg(data));
    }

    // A progressive row: "COLUMN=value" pairs as for the causals.
    void progressivo(int magazzino, int idApertura, const QString& articolo, const QString& assegnazioni)
    {
        // These four columns are always written, so the pairs must not name them again.
        QStringList colonne{QStringLiteral("ID"), QStringLiteral("MAGAZZINO"), QStringLiteral("IDAPERTURA"), QStringLiteral("CODICE")};
        QStringList valori{QString::number(++idProg), QString::number(magazzino), QString::number(idApertura), quota(articolo)};
        for (const QString& a : assegnazioni.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            colonne << a.section(QLatin1Char('='), 0, 0).trimmed();
            valori << a.section(QLatin1Char('='), 1).trimmed();
        }
        esegui(QStringLiteral("INSERT INTO PROGMAG (%1) VALUES (%2)").arg(colonne.join(QLatin1Char(',')), valori.join(QLatin1Char(','))));
    }

    static QString quota(const QString& t, bool ancheVuoto = false)
    {
        // quota("") gives NULL, while quota("", true) gives ''.
        if (t.isEmpty() && !ancheVuoto) return QStringLiteral("NULL");
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    static QString num(const QString& t) { return t.isEmpty() ? QStringLiteral("NULL") : t; }

    testing_support::TestInstallation inst;
    int utente = 0;
    // Incremented before use, so each table's IDs start at 1 in every test.
    int idMov = 0, idOrd = 0, idProg = 0;
    std::vector<warf::TTabXForm**> celle;
    std::vector<std::unique_ptr<warf::TDataModuleWarf>> moduli;
};

} // namespace quantita_test
