#pragma once
// The article archive of the article tests: an installation with the
// framework, warehouse and article tables, a user "mario" of "DITTA" whose
// current warehouse is 1 (opening 1), and, when asked, sample articles of
// every type with their stock rows in warehouse 1 and bill-of-materials
// rows:
//
//   ID CODICE     EST TIPO STATUS DESCRIZIONE1      stock
//    1 VITE M6    -   C    0      VITE M6           100
//    2 DADO M6    -   C    1      Dado M6 (inactive) 20
//    3 TAVOLO     -   F    0      Tavolo            5   (BOM: VITE M6 x4, DADO M6 x4)
//    4 KIT1       -   K    0      Kit montaggio     -
//    5 SEMI1      -   S    0      Cacciavite        -
//    6 MONTAGGIO  -   L    2      Servizio montaggio -
//    7 MAGLIA     S   C    0      Maglia taglia S   7
//    8 MAGLIA     M   C    0      Maglia taglia M   -
//    9 SCATOLA    -   B    0      Cartone           -
//   10 SEDIA      -   F    0      Sedia             -   (no BOM)
//
// The call contexts and warehouse data modules it opens are freed with it.
#include <QString>
#include <memory>
#include <vector>

#include "testing/fw/TestInstallation.h"

namespace warf {
class TDataModuleWarf;
class TDataModuleBase;
class TTabXForm;
}

namespace testing_support {

class ArticoliProva {
public:
    explicit ArticoliProva(bool conArticoli = true, int profilo = 0);
    ~ArticoliProva();

    // Adds the sample articles, their stock rows and bill rows.
    void inserisciArticoli();
    // Adds the neighbouring tables the detail page reads (VAT codes, the
    // customer and supplier names, currencies; the last three with the
    // columns read here, declared whole by their own subsystems) and the
    // stand-ins of the price-band procedures.
    void dichiaraTabelleVicine();
    // One more article (ID from the generator); returns its ID.
    int aggiungiArticolo(const QString& codice, const QString& estensione, const QString& tipo,
                         const QString& descrizione, int status = 0);

    // A load causal "C" (moving the present quantity) and one load of the
    // article in warehouse 1 (which has an opening) and one in warehouse 2
    // (which has none), dated 1 February 2026: the all-warehouse totals.
    void caricoInDueMagazzini(const QString& codice, int quantita1, int quantita2);

    // Creates the supplier price-list archive (table LISTINO) beside the
    // company archive; the contexts opened afterwards are connected to it.
    void creaListino();
    // Runs a statement on the price-list archive.
    void execListino(const QString& s);
    // The first column of the first row of a query on the price-list
    // archive, as text (empty when there is no row).
    QString sqlListino(const QString& s);

    // A call context connected to the company archive and a warehouse data
    // module on it, in slots (the window constructors' argument).
    warf::TDataModuleBase** modulo();
    warf::TDataModuleWarf* dm(warf::TDataModuleBase** slot);

    // A company setting (TABX), for every user or, with perUtente, for the
    // test user.
    void tabx(const QString& nome, const QString& valore, bool perUtente = false);

    QString sql(const QString& s) { return inst.companyScalar(s); }
    void exec(const QString& s) { inst.companyExec(s); }

    TestInstallation inst;
    int utente = 0;

private:
    QString listino_;
    std::vector<warf::TTabXForm**> celle_;
    std::vector<warf::TDataModuleBase**> slot_;
};

} // namespace testing_support
