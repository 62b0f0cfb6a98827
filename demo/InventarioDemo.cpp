/*
 * Loads what the demo's stock counts work on: shared settings in TABX, then warehouse 3 with its
 * opening, movements and balances. Everything is written through one Scrittura on one transaction.
 * The settings come first and are checked one by one, while the warehouse is loaded as a block,
 * only when it is absent and the sample articles are there. Movements and balances are derived
 * from the same row of a fixed table, so the two agree.
 */
#include "demo/InventarioDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaInventarioDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    // Built after tr, so it is destroyed while the transaction object still exists. An exception
    // from a statement leaves by this way, before commit() is reached.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    const std::pair<const char*, const char*> impostazioni[] = {
        {"NomeInventario", "INVENTARIO 2025"},
        {"NomeRettificheInventario", "Rettifiche inventario 2025"},
        {"CausaleRettificheDecremento", "RN"},
        {"CausaleRettificheIncremento", "RP"},
        {"ClienteRettificheDecremento", "C0001"},
        {"FornitoreRettificheIncremento", "F0001"},
        {"TermInventario_NrMagazzino", "1"},
        {"ModalitaInventario", "0"},
    };
    // Only rows without a user count, so a personal value of the same name does not keep the
    // shared one out. A shared value changed since is kept; a deleted one comes back at the next
    // run.
    for (const auto& [nome, valore] : impostazioni)
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                    {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                     {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromUtf8(valore)}});

    // MAGL001 answers for all the sample articles. The settings may already have been written by
    // now, so this way out has to commit too, or they would be lost.
    if (w.riga(QStringLiteral("SELECT 1 FROM MAGAZZINI WHERE CODICE = 3"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MAGL001'"), {})) {
        tr.commit();
        return;
    }
    const QDate apertura(2025, 1, 1);
    w.inserisci("MAGAZZINI", {{QStringLiteral("CODICE"), 3}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Magazzino prova inventario")}});
    w.inserisci("APERTUREMAG", {{QStringLiteral("MAGAZZINO"), 3},
                                {QStringLiteral("IDAPERTURA"), 1},
                                {QStringLiteral("DATAAPERTURA"), apertura}});
    // Opening stock, then sales; one article sold below zero, one emptied.
    const struct {
        const char *codice, *estensione, *ubicazione;
        double iniziale, venduta, prezzo;
    } righe[] = {
        {"MAGL001", nullptr, "A-01", 12, 2, 18.50}, {"MAGL002", nullptr, "A-01", 6, 0, 12.00},
        {"CAMI001", "M", "A-02", 8, 3, 14.20},      {"CAMI001", "L", "A-02", 4, 0, 14.20},
        {"SCAR040", "42", "B-01", 2, 5, 38.00},     {"CINT001", nullptr, "B-01", 3, 3, 7.50},
        {"STIV001", nullptr, "B-02", 0, 1, 45.00},
    };
    // The final stock is iniziale less venduta: MAGL001 ends at 12 - 2 = 10, CINT001 at 3 - 3 = 0,
    // SCAR040 at 2 - 5 = -3, STIV001 at 0 - 1 = -1.
    for (const auto& r : righe) {
        const QVariant est = r.estensione ? QVariant(QString::fromLatin1(r.estensione)) : QVariant();
        const auto movimento = [&](const char* causale, const QDate& data, double q, const char* nome) {
            w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                                   {QStringLiteral("MAGAZZINO"), 3},
                                   {QStringLiteral("CAUSALE"), QString::fromLatin1(causale)},
                                   {QStringLiteral("DATA"), data},
                                   {QStringLiteral("NOMEOPERAZIONE"), QString::fromLatin1(nome)},
                                   {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                   {QStringLiteral("ESTENSIONECODICEART"), est},
                                   {QStringLiteral("QUANTITA"), q},
                                   {QStringLiteral("PREZZO"), r.prezzo},
                                   {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                                   {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                                   {QStringLiteral("DATAREGISTRAZIONE"), data}});
        };
        // Quantities are passed positive both ways, so the causal tells a load from a sale. A zero
        // writes no movement: STIV001 gets only its sale, MAGL002 only its opening.
        if (r.iniziale > 0) movimento("GI", apertura, r.iniziale, "Giacenza iniziale");
        if (r.venduta > 0) movimento("SV", QDate(2025, 3, 14), r.venduta, "Vendita al banco");
        const double presente = r.iniziale - r.venduta;
        // The opening stock is booked in QALTRICARICHI, matching the GI movement, so
        // GIACENZAINIZIALE stays 0; filling both would state the 12 pieces of MAGL001 twice.
        // STATUSNEGATIVITA is set only below zero, so the emptied CINT001 keeps 0.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 3},
                                {QStringLiteral("IDAPERTURA"), 1},
                                {QStringLiteral("CODICE"), QString::fromLatin1(r.codice)},
                                {QStringLiteral("ESTENSIONE"), est},
                                {QStringLiteral("QUANTITAPRESENTE"), presente},
                                {QStringLiteral("GIACENZAINIZIALE"), 0},
                                {QStringLiteral("PREZZOMEDIOINIZIALE"), 0},
                                {QStringLiteral("DATAAPERTURA"), apertura},
                                {QStringLiteral("PREZZOMEDIO"), r.prezzo},
                                {QStringLiteral("STATUSNEGATIVITA"), presente < 0 ? 1 : 0},
                                {QStringLiteral("QVENDUTA"), r.venduta},
                                {QStringLiteral("QALTRICARICHI"), r.iniziale},
                                {QStringLiteral("UBICAZIONE"), QString::fromLatin1(r.ubicazione)}});
    }
    tr.commit();
}

} // namespace warfdemo
