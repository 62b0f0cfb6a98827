/*
 * Extends the supplier-order fixture with linked test data and gives tests short text views of it.
 * SetUp first lets the base build its archive, then inserts registers, order 810 and the customer
 * orders through small helpers that format SQL. An order's header, rows and commitments are
 * separate inserts that nothing here ties together, so the calls must repeat the same ID, row
 * number, customer, date and document number. Tests then read the state back as single strings, or
 * hold an order locked as a second user would.
 */
#pragma once
// The archive of the serial-link tests: the supplier-order window's archive
// (FinestraOrdFProva) with links enabled ("AbilitaCorrelazioniOrdFor"),
// serials of six digits, and
// - the supplier "FS1" "Fornitore Uno" and its order 810 (ID and number) on
//   "OFB" (warehouse 1) of 20/01/2025, rows 5 (article Q, 6 pieces,
//   "Quadro d'angolo"), 6 (Q, 2), 7 (Q, 9) and 8 (descriptive);
// - customer orders with their rows and 'OC' commitments of Q:
//   700 (customer 1000 "Rossi Spa", 10/01/2025) row 2 open 6, and row 3 of
//   Q with extension "B" open 5;
//   701 (customer 1500 "Bianchi Srl", 11/01/2025) row 1 open 3;
//   702, number "702-AB" (customer C70 "Neri" CR LF "Srl", 12/01/2025)
//   row 4 ordered 12 and fulfilled 4, row 5 (ART1, 1 open) after it;
//   703 (10/01/2025) row 1 open 4 in warehouse 2;
//   704 (09/01/2025) row 1 open 4, the row holding the serial "S-704".
#include <QDate>
#include <QString>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/DescrittoreDocumento.h"
#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "testing/documents/FinestraOrdFProva.h"

namespace testing_support {

class CorrelazioniOrdFProva : public FinestraOrdFProva {
protected:
    void SetUp() override
    {
        // The base SetUp must come first: the step below inserts into its tables and uses its
        // company, users and counters.
        FinestraOrdFProva::SetUp();
        inst.companyStep(QStringLiteral("CorrelazioniOrdF"), [&] {
            impostazione(QStringLiteral("AbilitaCorrelazioniOrdFor"), QStringLiteral("1"));
            impostazione(QStringLiteral("CifreSeriali"), QStringLiteral("6"));
            // CREATE SEQUENCE fails on a name that already exists, so neither sequence may also be
            // created by the base archive.
            sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
            sql(QStringLiteral("CREATE SEQUENCE IDSERIALICOUNTER"));
            sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Deposito')"));
            sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Fornitore Uno')"));
            // The line break is built with ASCII_CHAR because it belongs to the stored name, which
            // makes this customer a two-line case.
            sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C70', 'Neri' || ASCII_CHAR(13) || "
                               "ASCII_CHAR(10) || 'Srl')"));
            sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) "
                               "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'Q', 'Quadro', 'PZ', 22)"));
            sql(QStringLiteral("INSERT INTO ORDF (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                               "FATTURATO, STAMPATO, SCARICATO, SERDOC) VALUES (810, 'OFB', '2025-01-20', '810', 'OFBV', "
                               "'FS1', 0, '0', 0, 'OFB00810')"));
            // The apostrophe is doubled because rigaFornitore pastes the description into a quoted
            // SQL literal without escaping it; the stored text has one.
            rigaFornitore(5, "Q", "Quadro d''angolo", 6);
            rigaFornitore(6, "Q", "Quadro", 2);
            rigaFornitore(7, "Q", "Quadro", 9);
            // This row names no article, quantity or price, so it cannot go through rigaFornitore,
            // which fills them all in.
            sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (810, 8, 'Consegna in sede')"));

            ordineCliente(700, "700", "1000", QDate(2025, 1, 10));
            rigaCliente(700, 2, "Q", "", 6, "");
            impegno(1, 700, 2, "Q", "", "1000", QDate(2025, 1, 10), "700", 6, 0);
            rigaCliente(700, 3, "Q", "B", 5, "");
            impegno(1, 700, 3, "Q", "B", "1000", QDate(2025, 1, 10), "700", 5, 0);
            ordineCliente(701, "701", "1500", QDate(2025, 1, 11));
            rigaCliente(701, 1, "Q", "", 3, "");
            impegno(1, 701, 1, "Q", "", "1500", QDate(2025, 1, 11), "701", 3, 0);
            ordineCliente(702, "702-AB", "C70", QDate(2025, 1, 12));
            // Row 3 has no impegno call, so righeCliente(702) starts at row 3 while impegni(702)
            // starts at row 4.
            rigaCliente(702, 3, "ART1", "", 1, "");
            rigaCliente(702, 4, "Q", "", 12, "");
            // Partly fulfilled: 12 ordered less 4 fulfilled leaves 8 open, so a test can tell the
            // open quantity from the ordered one.
            impegno(1, 702, 4, "Q", "", "C70", QDate(2025, 1, 12), "702-AB", 12, 4);
            rigaCliente(702, 5, "ART1", "", 1, "");
            impegno(1, 702, 5, "ART1", "", "C70", QDate(2025, 1, 12), "702-AB", 1, 0);
            ordineCliente(703, "703", "1000", QDate(2025, 1, 10));
            rigaCliente(703, 1, "Q", "", 4, "");
            // Same article, customer and date as row 2 of order 700; the warehouse is what sets
            // this commitment apart, besides its order and quantity.
            impegno(2, 703, 1, "Q", "", "1000", QDate(2025, 1, 10), "703", 4, 0);
            ordineCliente(704, "704", "1000", QDate(2025, 1, 9));
            // The row with a serial already set belongs to the earliest order, 9 January, so
            // sorting by date puts it ahead of the others.
            rigaCliente(704, 1, "Q", "", 4, "S-704");
            impegno(1, 704, 1, "Q", "", "1000", QDate(2025, 1, 9), "704", 4, 0);
        });
    }

    // Adds a row to order 810 at a fixed unit price of 10, with the amount derived from the
    // quantity: 9 pieces give 90.
    void rigaFornitore(int nriga, const char* codice, const char* descrizione, double quantita)
    {
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (810, %1, '%2', '%3', 'PZ', %4, 10, %5, 22)")
                .arg(nriga)
                .arg(QString::fromLatin1(codice), QString::fromUtf8(descrizione), QString::number(quantita),
                     QString::number(quantita * 10)));
    }
    void ordineCliente(int id, const char* numero, const char* cliente, const QDate& data)
    {
        // The first arg fills both %1 markers, the ID and the end of SERDOC, so order 700 gets
        // ORD2700.
        sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, "
                           "FATTURATO, STAMPATO, SCARICATO, SERDOC) VALUES (%1, 'ORD2', '%2', '%3', 'ORD2V', '%4', 0, '0', 0, "
                           "'ORD2%1')")
                .arg(id)
                .arg(data.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(numero), QString::fromLatin1(cliente)));
    }
    void rigaCliente(int id, int nriga, const char* codice, const char* estensione, double quantita, const char* seriale)
    {
        // An empty text becomes SQL NULL and any other is quoted here, which is why %4 and %7
        // stand without quotes in the statement. The pointer is read at once, so pass "" and not
        // null for no value.
        auto testo = [](const char* t) {
            return *t ? QStringLiteral("'%1'").arg(QString::fromLatin1(t)) : QStringLiteral("NULL");
        };
        sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, SERIALE) VALUES (%1, %2, '%3', %4, 'Riga %2', %5, "
                           "20, %6, 22, %7)")
                .arg(id)
                .arg(nriga)
                .arg(QString::fromLatin1(codice), testo(estensione), QString::number(quantita),
                     QString::number(quantita * 20), testo(seriale)));
    }
    // Inserts one 'OC' commitment. The open quantity is ordinata less evasa; the cancelled
    // quantity is stored as NULL, not 0.
    void impegno(int magazzino, int id, int nriga, const char* codice, const char* estensione, const char* cliente,
                 const QDate& data, const char* numero, double ordinata, double evasa)
    {
        // Each arg call fills the lowest markers still left, so the chain must follow their
        // numbering. %2 serves both dates, and Qt reads %10 as marker ten, not as %1 followed by a
        // zero.
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                           "CODICECLIENTE, RIFLINEADOC, RIFIDDOC, RIFNRIGADOC, RIFDATADOC, RIFNUMDOC, QUANTITAORDINATA, "
                           "QUANTITAEVASA, QUANTITAANNULLATA, PREZZO) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), %1, 'OC', '%2', "
                           "'%3', %4, '%5', 'ORD2', %6, %7, '%2', '%8', %9, %10, NULL, 20)")
                .arg(magazzino)
                .arg(data.toString(QStringLiteral("yyyy-MM-dd")), QString::fromLatin1(codice),
                     *estensione ? QStringLiteral("'%1'").arg(QString::fromLatin1(estensione)) : QStringLiteral("NULL"),
                     QString::fromLatin1(cliente))
                .arg(id)
                .arg(nriga)
                .arg(QString::fromLatin1(numero), QString::number(ordinata), QString::number(evasa)));
    }

    // Customer order `id` held by a second user as its editor holds it
    // (header and rows locked) until the transaction returned is rolled
    // back.
    std::unique_ptr<plat::Transaction> ordineClienteInUso(const QString& id)
    {
        warf::TDescrittoreDocumento ordc;
        ordc.TabellaTestata = QStringLiteral("ORDC");
        ordc.TabellaRighe = QStringLiteral("RIGHEORDC");
        ordc.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
        // No-wait mode makes a lock conflict fail at once instead of hanging the test. The
        // transaction runs on the second user's own connection, so the first user meets a real
        // conflict.
        auto blocco = AvviaTransazioneNoWait((*contesto(secondoUtente))->IBDatabase1);
        // EXPECT is used because ASSERT cannot return from a function with a result; after a
        // failure the transaction is still returned.
        EXPECT_TRUE(warf::BloccaDocumento(*blocco, ordc, id).Riuscito());
        return blocco;
    }

    // The rows of a customer order: "row:quantity:serial" in row order.
    QString righeCliente(int id)
    {
        // Order 704 gives "1:4:S-704" and order 700 gives "2:6:- 3:5:-". The integer cast hides
        // fractions of a quantity.
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || CAST(QUANTITAINCIFRE AS INTEGER) || ':' || "
                                  "COALESCE(SERIALE, '-'), ' ') FROM (SELECT * FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 "
                                  "ORDER BY NRIGA)")
                       .arg(id));
    }
    // The commitments of a customer order: "row:article:ordered/fulfilled" in row order.
    QString impegni(int id)
    {
        // Order 702 gives "4:Q:12/4 5:ART1:1/0" as set up. The ID orders several commitments of
        // one row by their creation.
        return val(QStringLiteral("SELECT LIST(RIFNRIGADOC || ':' || CODICEARTICOLO || ':' || "
                                  "CAST(QUANTITAORDINATA AS INTEGER) || '/' || CAST(COALESCE(QUANTITAEVASA, 0) AS INTEGER), "
                                  "' ') FROM (SELECT * FROM MOVORD WHERE RIFIDDOC = %1 AND CAUSALE = 'OC' ORDER BY "
                                  "RIFNRIGADOC, ID)")
                       .arg(id));
    }
    // The rows of order 810: "row:quantity:serial" in row order.
    QString righeFornitore()
    {
        // A null quantity leaves the middle part empty, as in "8::-"; without COALESCE the null
        // would drop the whole row from LIST.
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(CAST(QUANTITAINCIFRE AS INTEGER), '') || ':' || "
                                  "COALESCE(SERIALE, '-'), ' ') FROM (SELECT * FROM RIGHEORDF WHERE CODICEDOCUMENTO = 810 "
                                  "ORDER BY NRIGA)"));
    }
};

} // namespace testing_support
