/*
 * Sets up an installation for article and warehouse tests and hands out data modules working on
 * it. The constructor applies the tables and two warehouses and, if asked, a small set of articles
 * with stock and a bill of materials; further methods add neighbouring tables, movements, settings
 * or a supplier price list. modulo() opens a new call context for the test user and builds a
 * module on it, and the destructor frees both. The price list is a separate database, so
 * creaListino() must come before any modulo() or SQL call that is to use it.
 */
#include "testing/articles/ArticoliProva.h"

#include <utility>

#include "accounting/data/SchemaContabilita.h"
#include "articles/data/SchemaArticoli.h"
#include "framework/context/SchemaFramework.h"
#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/data/RiversaListino.h"
#include "platform/db/Statement.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "testing/core/AttaccoProva.h"
#include "testing/core/TempArchive.h"

namespace testing_support {

// The profile is passed on to the user "mario". User and parameter are written outside the company
// step, so they are set for each object.
ArticoliProva::ArticoliProva(bool conArticoli, int profilo)
{
    warf::Schema s;
    warf::DichiaraSchemaParametri(s);
    warf::DichiaraSchemaMagazzino(s);
    warf::DichiaraSchemaArticoli(s);
    warf::DichiaraSchemaInventario(s);
    utente = inst.addUser(QStringLiteral("mario"), QString(), profilo);
    // Code 1 is the warehouse "Sede" inserted below; the two must stay in step.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
    // The two contents have two step names, so an archive with articles is not taken for one
    // without.
    inst.companyStep(conArticoli ? QStringLiteral("ArticoliProva con articoli") : QStringLiteral("ArticoliProva"), [&] {
        inst.applyCompanySchema(s);
        inst.companyExec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
        inst.companyExec(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Deposito')"));
        // Only warehouse 1 gets an opening; the stock rows of inserisciArticoli refer to its
        // IDAPERTURA 1.
        inst.companyExec(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2026-01-01')"));
        if (conArticoli) inserisciArticoli();
    });
}

// Adds tables outside the article schemas to an archive that already exists. It is not part of the
// constructor's step, so a test that needs VAT codes, parties, currencies or the price procedures
// calls it itself.
void ArticoliProva::dichiaraTabelleVicine()
{
    // Shortens a column to name and type, with the flag false and the last text empty.
    auto c = [](const char* n, const char* t) { return warf::ColumnDecl{QString::fromLatin1(n), QString::fromLatin1(t), false, QString()}; };
    warf::Schema s;
    warf::DichiaraCodiciIva(s);
    for (const char* t : {"CLIENTI", "FORNITO"})
        s.addColumns(QString::fromLatin1(t), {c("CODICE", "VARCHAR(10)"), c("RAGSOC", "VARCHAR(64)"),
                                              c("TIPOPREZZO", "VARCHAR(10)"), c("INTESTATARIOFATTURA", "VARCHAR(10)")});
    s.addColumns(QStringLiteral("DIVISE"), {c("CODICE", "INTEGER"), c("DESCRIZIONE", "VARCHAR(40)")});
    warf::DichiaraProcedurePrezziDimostrative(s);
    inst.applyCompanySchema(s);
}

// Modules go before contexts because each module was built on a context cell. Both lists hold heap
// cells that point to the object, hence two deletes each: first the object, then the cell.
// Deleting a null pointer does nothing, so an emptied cell does no harm.
ArticoliProva::~ArticoliProva()
{
    for (warf::TDataModuleBase** s : slot_) {
        delete *s;
        delete s;
    }
    for (warf::TTabXForm** c : celle_) {
        delete *c;
        delete c;
    }
}

// Writes one movement per warehouse: quantities 10 and 4 become ID 1 with 10 in warehouse 1 and ID
// 2 with 4 in warehouse 2. Call it once per archive, since a second call would insert causal 'C'
// and the same two IDs again. Apostrophes in the article code are doubled for the SQL literal.
void ArticoliProva::caricoInDueMagazzini(const QString& codice, int quantita1, int quantita2)
{
    exec(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('C', 'Carico', 1)"));
    int id = 0;
    for (const auto& [magazzino, quantita] : {std::pair{1, quantita1}, std::pair{2, quantita2}})
        exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA) "
                            "VALUES (%1, %2, 'C', '2026-02-01', '%3', %4)")
                 .arg(++id)
                 .arg(magazzino)
                 .arg(QString(codice).replace(QLatin1Char('\''), QStringLiteral("''")))
                 .arg(quantita));
}

// Inserts a setting for the test user or, with perUtente false, for the company, where UTENTE is
// NULL. An earlier row of the same name stays in place.
void ArticoliProva::tabx(const QString& nome, const QString& valore, bool perUtente)
{
    inst.companyExec(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER,1), "
                                    "'%1', '%2', %3)")
                         .arg(nome, valore, perUtente ? QString::number(utente) : QStringLiteral("NULL")));
}

int ArticoliProva::aggiungiArticolo(const QString& codice, const QString& estensione, const QString& tipo,
                                    const QString& descrizione, int status)
{
    // The ID is drawn before the insert, so that it can be both written and returned to the test.
    const int id = inst.companyScalar(QStringLiteral("SELECT GEN_ID(IDANAMAGCOUNTER,1) FROM RDB$DATABASE")).toInt();
    // An empty text becomes NULL without quotes, so an article without extension has a NULL one,
    // not ''.
    auto q = [](const QString& t) { return t.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + t + QLatin1Char('\''); };
    // The order of the arg calls matters, as each fills the lowest placeholders left: the ID takes
    // %1, the four texts %2 to %5, the status %6.
    inst.companyExec(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, TIPOARTICOLO, DESCRIZIONE1, STATUS, UDM) "
                                    "VALUES (%1, %2, %3, %4, %5, %6, 'NR')")
                         .arg(id)
                         .arg(q(codice), q(estensione), q(tipo), q(descrizione))
                         .arg(status));
    return id;
}

void ArticoliProva::inserisciArticoli()
{
    aggiungiArticolo(QStringLiteral("VITE M6"), QString(), QStringLiteral("C"), QStringLiteral("VITE M6"));
    aggiungiArticolo(QStringLiteral("DADO M6"), QString(), QStringLiteral("C"), QStringLiteral("Dado M6"), 1);
    aggiungiArticolo(QStringLiteral("TAVOLO"), QString(), QStringLiteral("F"), QStringLiteral("Tavolo"));
    aggiungiArticolo(QStringLiteral("KIT1"), QString(), QStringLiteral("K"), QStringLiteral("Kit montaggio"));
    // The description contains "vite" at its end, so a search for that text anywhere, ignoring
    // case, finds this article as well as VITE M6, while a search by beginning finds VITE M6
    // alone.
    aggiungiArticolo(QStringLiteral("SEMI1"), QString(), QStringLiteral("S"), QStringLiteral("Cacciavite"));
    aggiungiArticolo(QStringLiteral("MONTAGGIO"), QString(), QStringLiteral("L"), QStringLiteral("Servizio montaggio"), 2);
    // Two articles share the code MAGLIA and differ by extension, so the code alone does not
    // identify one.
    aggiungiArticolo(QStringLiteral("MAGLIA"), QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("Maglia taglia S"));
    aggiungiArticolo(QStringLiteral("MAGLIA"), QStringLiteral("M"), QStringLiteral("C"), QStringLiteral("Maglia taglia M"));
    aggiungiArticolo(QStringLiteral("SCATOLA"), QString(), QStringLiteral("B"), QStringLiteral("Cartone"));
    aggiungiArticolo(QStringLiteral("SEDIA"), QString(), QStringLiteral("F"), QStringLiteral("Sedia"));
    int id = 0;
    // Writes a stock row under opening 1, with a missing extension stored as NULL. The quantity is
    // formatted with a decimal point whatever the locale, as SQL needs.
    auto stock = [&](const QString& codice, const QString& est, int magazzino, double qta) {
        ++id;
        inst.companyExec(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                                        "VALUES (GEN_ID(IDPROGMAGCOUNTER,1), %1, 1, '%2', %3, %4)")
                             .arg(magazzino)
                             .arg(codice, est.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + est + QLatin1Char('\''))
                             .arg(qta));
    };
    stock(QStringLiteral("VITE M6"), QString(), 1, 100);
    stock(QStringLiteral("DADO M6"), QString(), 1, 20);
    stock(QStringLiteral("TAVOLO"), QString(), 1, 5);
    stock(QStringLiteral("MAGLIA"), QStringLiteral("S"), 1, 7);
    // VITE M6 is in both warehouses: 100 in the first and 33 here, 133 together. Articles not
    // named in these calls, such as SEDIA or MAGLIA M, have no PROGMAG row at all rather than one
    // with zero.
    stock(QStringLiteral("VITE M6"), QString(), 2, 33);
    // One table takes 4 screws and 4 nuts, so the 20 nuts in warehouse 1 are enough for 5 tables.
    // The extension is '0' here, while ANAMAG holds NULL for the same article.
    inst.companyExec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE, PREZZO) "
                                    "VALUES ('TAVOLO', '0', 1, 'VITE M6', 4, 0.10)"));
    inst.companyExec(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE, PREZZO) "
                                    "VALUES ('TAVOLO', '0', 2, 'DADO M6', 4, 0.05)"));
}

// Each call gives a new context with its own connection to the company archive. The returned cell
// belongs to this object, so the caller must not delete it.
warf::TDataModuleBase** ArticoliProva::modulo()
{
    // The cell itself is on the heap because the module receives its address and outlives this
    // call.
    auto** cella = new warf::TTabXForm*(new warf::TTabXForm(nullptr, 0));
    (*cella)->SetUserPerNum(utente);
    (*cella)->ConnettiDatabase0(inst.companyArchive());
    // An empty path means creaListino() has not run; the context then stays without the second
    // database, even if the list is created later.
    if (!listino_.isEmpty()) {
        plat::Database& lis = (*cella)->IBDatabase2;
        lis.databaseName = listino_;
        lis.params = testing_support::ParametriArchivioProva();
        lis.connect();
    }
    celle_.push_back(cella);
    slot_.push_back(new warf::TDataModuleBase*(new warf::TDataModuleWarf(cella)));
    return slot_.back();
}

// The path is kept in listino_, which later calls read to find the database. The folder is joined
// without a separator, so it must end with one.
void ArticoliProva::creaListino()
{
    listino_ = inst.companyFolder() + QStringLiteral("listino.fdb");
    archiveFromTemplate(QStringLiteral("listino"), rootTemplateKey(QStringLiteral("listino")), listino_,
                        [](const QString& percorso) {
                            // Works on the path it is given, not on listino_, since the database
                            // built here may be a template kept elsewhere. It disconnects at the
                            // end so that the file is no longer in use by this connection.
                            plat::Database lis;
                            lis.databaseName = percorso;
                            lis.params = testing_support::ParametriArchivioProva();
                            lis.create();
                            warf::Schema s;
                            warf::DichiaraSchemaListinoFornitori(s);
                            warf::applySchema(lis, s);
                            lis.disconnect();
                        });
}

void ArticoliProva::execListino(const QString& s) { sqlListino(s); }

// Runs one statement on a connection and transaction of its own and commits, so modules can see
// the change from their next suitable transaction. Returns the first field of the first row, or an
// empty text if there is no row or no column, as with an insert. If the statement throws, the
// commit is not reached.
QString ArticoliProva::sqlListino(const QString& s)
{
    plat::Database lis;
    lis.databaseName = listino_;
    lis.params = testing_support::ParametriArchivioProva();
    lis.connect();
    plat::Transaction tr(&lis);
    tr.start();
    plat::Statement st(&lis, &tr);
    st.setSql(s);
    st.execQuery();
    const QString valore = st.eof() || st.fieldCount() == 0 ? QString() : st.field(0).asString();
    st.close();
    tr.commit();
    return valore;
}

// The cast is not checked at run time: it holds for cells from modulo(), which always creates a
// TDataModuleWarf.
warf::TDataModuleWarf* ArticoliProva::dm(warf::TDataModuleBase** slot) { return static_cast<warf::TDataModuleWarf*>(*slot); }

} // namespace testing_support
