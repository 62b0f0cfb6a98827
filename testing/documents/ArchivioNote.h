#pragma once
// The archive of the document-editor tests: an installation whose company
// archive holds the settings, warehouse, article, party, accounting and
// document tables with the editors' own columns, three users, the lines of
// both transport-note kinds with their types, two VAT rates, a customer, a
// supplier and an article; helpers write notes and rows. The current
// folder is the company folder, where the statement files land.
//
// Customer orders: the order causal "ORC" (CAUORD); the lines "ORD"
// (no warehouse) and "ORD2" (warehouse 1), both of TIPO 'ORDC' with four
// digits; the types "ORDV" and "ORDP" on "ORD" and "ORD2V" on "ORD2", each
// with the causal "ORC"; the customers "1500" "Bianchi Srl", whose invoice
// holder is "1600" "Verdi Snc" (blocked, BLOCCO '1'), besides "1000"; the
// articles "ART3" "Articolo tre" (stock 10 in warehouse 1) and "ART4"
// "Articolo quattro" (stock 5), stock rows of opening 0.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "testing/fw/TestInstallation.h"

namespace plat {
class Dataset;
class MemTable;
}

namespace warf {
class TDataModuleLert;
class TTabXForm;
}

namespace testing_support {

// The supplier price-list archive (table LISTINO) made at `percorso` from
// its template, with `istruzioni` run on it and committed.
void CreaListinoProva(const QString& percorso, const QStringList& istruzioni = {});

// "NRIGA CODE/EXTENSION QUANTITY SERIAL" of every row held in `righe`, in
// its order, each trimmed.
QStringList ElencoRigheSeriali(const plat::MemTable& righe);

class ArchivioNote : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Statements on the company archive, committed; a scalar read as text
    // (numbers with the decimal comma) or as a number.
    void sql(const QString& s) { inst.companyExec(s); }
    QString val(const QString& s) { return inst.companyScalar(s); }
    double numero(const QString& s);
    // The stored rows of the document `id` in the rows table, as
    // "NRIGA:code" in row order, separated by a blank.
    QString righeMemorizzate(const char* tabella, qint64 id);
    // Row `riga` of `t` with the column set to `v` (cleared when null), posted.
    static void impostaCampo(plat::Dataset& t, int riga, const char* campo, const QVariant& v);
    // An article of the register: code, extension (empty: none),
    // "Descr " + code, unit "PZ", VAT code 22, and the further columns
    // `altro` with their SQL values `valori` (both comma-separated).
    void articolo(const QString& codice, const QString& estensione, const QString& altro = QString(),
                  const QString& valori = QString());
    // A company setting; with `utente` the row of that user.
    void impostazione(const QString& nome, const QString& testo, int utente = 0);

    // A note of the kind (incoming when `carico`) on its line ("DDT1" or
    // "DCAR1") of type "DDTV" or "DDTA", with the customer "1000" (or the
    // supplier "2000") and the number given (empty: none); its ID.
    qint64 nota(bool carico, const QString& numero = QStringLiteral("1"), const QDate& data = QDate(2024, 7, 1));
    // A row of the note: code, description, quantity, price and VAT code
    // (0: none); the amount is quantity times price.
    void riga(bool carico, qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita,
              double prezzo, int codIva = 22);

    // A customer order of the line ("ORD" or "ORD2"): number (empty: NULL),
    // date, customer (empty: NULL) and type (empty: the line's first type,
    // "ORDV" or "ORD2V"); SERDOC the line followed by the ID in five digits,
    // FATTURATO, STAMPATO and SCARICATO 0, OPERATORE the user "mario"; its ID.
    qint64 ordine(const QString& linea = QStringLiteral("ORD"), const QString& numero = QStringLiteral("0001"),
                  const QDate& data = QDate(2024, 7, 1), const QString& cliente = QStringLiteral("1000"),
                  const QString& tipo = QString());
    // A row of the order: code, description, quantity, price and VAT code
    // (0: none); the amount is quantity times price; serial and customer's
    // article code when given (empty: NULL).
    void rigaOrdine(qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita,
                    double prezzo, int codIva = 22, const QString& seriale = QString(),
                    const QString& codiceCliFor = QString());

    // Invoices, for the fixtures that ask for them (FinestraFattureProva):
    // the lines "FT1" (TIPO 'FT', default type "FTV") and "FCAR1" (TIPO
    // 'FCAR', default type "FTA"), both of four digits; the types "FTV"
    // "Fattura di vendita" (customer) and "NCV" "Nota di credito" on FT1,
    // "FTA" "Fattura di acquisto" (supplier) on FCAR1.
    void lineeFatture();
    // An invoice of the mode (purchase when `acquisto`) on its line, of its
    // line's default type, with the customer "1000" (or the supplier
    // "2000"), the number given (empty: NULL) and the date; SCARICATO 0,
    // PAGATO, STAMPATO, REGISTRATO '0', no charges; its ID.
    qint64 testataFattura(bool acquisto, const QString& numero = QStringLiteral("0001"),
                          const QDate& data = QDate(2024, 7, 1));
    // A row of the invoice: code (empty: NULL), description, quantity,
    // price and VAT code (0: none); the amount is quantity times price.
    void rigaFattura(bool acquisto, qint64 id, int nriga, const QString& codice, const QString& descrizione,
                     double quantita, double prezzo, int codIva = 22);

    // Electronic invoices, for the fixtures that ask for them (after
    // lineeFatture): the instalment tables; the company as seller (tax code
    // and VAT number "01122334455", "Azienda Prova Srl", Milano, RF01) and
    // the customer "1000" as buyer (Torino, recipient code "ABC1234"); the
    // supplier "2000" with its address; on FT1 the types "T01" (no kind),
    // "T04" ("N"), "T10", "T16", "T17", "T23", "T24" (their TD code), "NCV"
    // of kind "N"; the VAT codes 10 and 15 (excluded, N1); the bank 7 and the
    // payment 3 (TP02, MP05).
    void aziendaFTE();
    // The sender program ("Tanzo" or "Vimer") in its folder of the program
    // folder ("TANZO", "VIMER"), posting to `servizio` (empty: no settings
    // file, so it fails); and the intermediary's three client programs in
    // "BlueNext", reaching `servizio` the same way.
    void installaProgrammaInvio(const QString& cartella, const QString& programma, const QString& servizio);
    void installaClientBlueNext(const QString& servizio);

    // Supplier orders, for the fixtures that ask for them
    // (FinestraOrdFProva): the lines "OFA" (TIPO 'ORDF', no warehouse) and
    // "OFB" (warehouse 1, MOVSUSTAMPA '1'), both of four digits, with the
    // types "OFAV" "Ordine fornitore" and "OFBV" "Ordine deposito"
    // (supplier); the supplier "2100" "D´Amico Spa" (Via Roma 5, 20100
    // Milano MI) besides "2000"; on OFB the orders "0003" (supplier 2000,
    // two rows of ART1: 2 at 10 and 3 at 5, VAT 22) and "0017" (supplier
    // 2100, no rows), both of the 1st of January of the current year; on
    // OFA "0007" of 10/02/2025 (supplier 2000) committed into warehouse 3
    // (SCARICATO 3), and "0018" of 12/02/2025 (supplier 2100) with one
    // attachment link (NRIGA 1, kind "OrdF").
    void ordiniFornitori();
    // A supplier order of the line: number (empty: NULL), date, supplier
    // (empty: NULL) and type (empty: the line's type); SERDOC the line and
    // the ID in five digits, FATTURATO, STAMPATO and SCARICATO 0; its ID.
    qint64 ordineFornitore(const QString& linea, const QString& numero, const QDate& data,
                           const QString& fornitore = QStringLiteral("2000"), const QString& tipo = QString());
    // A row of the supplier order: code, description, quantity, price and
    // VAT code (0: none); the amount is quantity times price.
    void rigaOrdineFornitore(qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita,
                             double prezzo, int codIva = 22);
    // The ID of the supplier order of the line and number.
    qint64 idOrdineFornitore(const QString& linea, const QString& numero);

    // A statement file ("Errore.sql", "errore.sql") as the module writes
    // it: the tests' state folder is the company folder.
    QString fileErrore(const QString& nome = QStringLiteral("Errore.sql")) const
    {
        return inst.companyFolder() + QStringLiteral("warf/") + nome;
    }

    // A call context of the user (a separate attachment of the archive).
    warf::TTabXForm** contesto(int utente) { return inst.openContext(utente); }

    TestInstallation inst;
    int utente = 0;          // "mario", profile 0
    int secondoUtente = 0;   // "luigi", profile 0
    int utenteRistretto = 0; // "ospite", profile 250
    QString vecchiaCartella;
    QByteArray vecchioStato;

private:
    void ordiniClienti();
};

} // namespace testing_support
