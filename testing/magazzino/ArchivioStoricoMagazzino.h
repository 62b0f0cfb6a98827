#pragma once
// A company archive with a warehouse history for the tests of the closings,
// the inventories and the recalculation tools: two warehouses, the stock and
// order causals with the opening and closing settings, movements over two
// years in both warehouses and open order movements, the user "mario" on
// warehouse 1, and the progressive rows of the period without openings as
// the engine computes them. Writers bind every value; readers answer the
// committed rows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "testing/fw/TestInstallation.h"

namespace plat {
class Database;
class Transaction;
}

namespace warf {
class TDataModuleBase;
class TDataModuleWarf;
class TTabXForm;
}

namespace testing_support {

struct MovimentoStorico {
    QString articolo;
    QString causale;
    QDate data;
    double quantita = 0;
    double prezzo = 0;
    QString estensione;   // empty: NULL
    int magazzino = 1;
};

struct OrdineStorico {
    QString articolo;
    QString causale;   // "OC" customer, "OF" supplier
    QDate data;
    double ordinata = 0;
    double evasa = 0;
    QString estensione;
    int magazzino = 1;
};

class ArchivioStoricoMagazzino {
public:
    // The warehouses, causals and settings; `conStorico` adds the movements,
    // the order movements and the engine's rows of opening 0.
    explicit ArchivioStoricoMagazzino(bool conStorico = true);
    ~ArchivioStoricoMagazzino();

    TestInstallation inst;
    int utente = 0;

    // Causals: "CA" purchase load, "SV" sale, "RN" other unload, "GI"
    // opening (CausaleApertura), "CH" closing (CausaleChiusura), "NO" a
    // causal that moves nothing; "OC" and "OF" customer and supplier orders.
    void movimento(const MovimentoStorico& m);
    void ordine(const OrdineStorico& o);
    void apertura(int magazzino, int id, const QDate& data, const QDate& chiusuraCollegata = QDate());
    void tabx(const QString& nome, const QString& testo);
    void esegui(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri = {});
    QString scalare(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri = {});

    // The history: articles A1 (bought and sold in 2022 and 2023), A2 with
    // extensions "S" and "M", A3 sold below zero in 2022, A4 emptied to zero
    // in 2022, in warehouse 1; B1 in warehouse 2; an open customer order of
    // A5 (no stock movement) and an open supplier order of A1.
    void CaricaStorico();

    // Every PROGMAG row recomputed by the engine over its opening's period
    // (the period rule of the openings), committed; `magazzino` 0: all.
    void RicalcoloCompleto(int magazzino = 0);

    // Every PROGMAG row, each column as text ("NULL" for none), in order of
    // warehouse, opening, code and extension.
    using Riga = std::map<QString, QString>;
    using Righe = std::vector<Riga>;
    Righe RigheProgMag(const QString& condizione = QString());
    // The rows of a select, as text.
    Righe Leggi(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametri = {});
    // The first difference of two sets of rows; empty when none.
    static std::string Differenza(const Righe& a, const Righe& b);
    // The rows as text, a line each ("COLONNA=valore;" per column).
    static std::string Testo(const Righe& righe);
    // A fingerprint of the warehouse tables (APERTUREMAG, MOVMAG, PROGMAG,
    // TABX "IDAperturaCorrente"), to show that nothing changed.
    Righe Istantanea();

    // A call context of the user (a separate attachment) and a warehouse
    // data module on it; freed with the archive.
    warf::TTabXForm** Contesto();
    warf::TDataModuleBase** Modulo();

    // A connection of the test's own to the company archive.
    plat::Database& Connessione();

    // A fixed part of the archive's set-up, taken from its template when the
    // archive is still one (TestInstallation::companyStep); the connection
    // above, when the step opened it, is closed at its end.
    void PassoModello(const QString& nome, const std::function<void()>& passo);

private:
    std::vector<std::unique_ptr<warf::TDataModuleBase*>> moduli_;
    std::unique_ptr<plat::Database> connessione_;
};

// Another user of the archive: an attachment of its own and one
// transaction it keeps open over what it wrote (rows it holds, a row it is
// inserting) until Rilascia, which rolls it back, or its end.
class AltroUtente {
public:
    explicit AltroUtente(ArchivioStoricoMagazzino& a);
    ~AltroUtente();
    AltroUtente(const AltroUtente&) = delete;
    AltroUtente& operator=(const AltroUtente&) = delete;

    // Runs `sql` in the open transaction (started at the first call).
    void Tiene(const QString& sql);
    void Rilascia();
    plat::Database& Connessione() { return *db_; }

private:
    std::unique_ptr<plat::Database> db_;
    std::unique_ptr<plat::Transaction> tr_;
};

} // namespace testing_support
