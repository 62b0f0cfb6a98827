/*
 * Builds a small temporary archive and runs the query engine over it. The archive type creates its
 * tables and fills them on construction. The engine type opens one of those tables, turns a list
 * of definition rows into an in-memory table and hands both to a new engine. Each run reads that
 * definition and leaves its result in a member of the same object, through a transaction separate
 * from the archive's own. The engine type keeps pointers into the archive, so the archive must be
 * built first and outlive it.
 */
#pragma once
// Test support of the query tool: a company archive with a few orders,
// customers and zones, and an engine over definition rows.
#include <memory>

#include "platform/db/Table.h"
#include "query/IBFQuer.h"
#include "testing/core/TempArchive.h"

namespace prova_query {

struct Archivio {
    testing_support::TempArchive archivio;
    Archivio()
    {
        // Tables come in a call of their own, ahead of the rows: Firebird accepts rows for a new
        // table only after its creation is committed.
        archivio.execAll({
            QStringLiteral("CREATE TABLE ORDINI (CODICE INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(40), "
                           "PREZZO DOUBLE PRECISION, QTA INTEGER, CODICECLIENTE INTEGER, DATADOC DATE, QTAMINIMA INTEGER)"),
            QStringLiteral("CREATE TABLE CLIENTI (CODICE INTEGER NOT NULL PRIMARY KEY, RAGSOC VARCHAR(40), "
                           "CITTA VARCHAR(30), ZONA INTEGER)"),
            QStringLiteral("CREATE TABLE ZONE (CODICE INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(30))"),
            QStringLiteral("CREATE TABLE NOTE (ID INTEGER NOT NULL PRIMARY KEY, TESTO VARCHAR(300))"),
            QStringLiteral("CREATE TABLE TMP_RSUCC0007_0000 (CODICE INTEGER)"),
            QStringLiteral("CREATE TABLE REGISTRO (TESTO VARCHAR(20))"),
        });
        // The orders hold the awkward cases: two descriptions containing "viti", one equal to a
        // column name, one with an apostrophe, a negative price and quantity, and a zero quantity.
        archivio.execAll({
            QStringLiteral("INSERT INTO ORDINI VALUES (1, 'viti da legno', 12.5, 3, 1, '2021-03-05', 1)"),
            QStringLiteral("INSERT INTO ORDINI VALUES (2, 'viti', 7.9, 5, 2, '2021-03-10', 10)"),
            QStringLiteral("INSERT INTO ORDINI VALUES (3, 'DESCR', -7.9, -2, 1, '2021-04-01', 1)"),
            QStringLiteral("INSERT INTO ORDINI VALUES (4, 'D''ANGELO dadi', 20, 0, 3, '2021-04-02', 0)"),
            QStringLiteral("INSERT INTO CLIENTI VALUES (1, 'Rossi Spa', 'Milano', 1)"),
            QStringLiteral("INSERT INTO CLIENTI VALUES (2, 'Bianchi Srl', 'Torino', 2)"),
            QStringLiteral("INSERT INTO CLIENTI VALUES (3, 'Verdi', 'Roma', 1)"),
            QStringLiteral("INSERT INTO ZONE VALUES (1, 'Nord')"),
            QStringLiteral("INSERT INTO ZONE VALUES (2, 'Ovest')"),
            QStringLiteral("INSERT INTO TMP_RSUCC0007_0000 VALUES (9)"),
        });
    }
};

// The engine on definition rows over a table of the archive, the answer
// reading in a transaction started with "read".
struct Motore {
    plat::MemTable definizione;
    plat::Table tabella;
    plat::Transaction lettura;
    warf::TRispostaQuery risposta;
    // Declared last, so destroyed first, while the tables and the transaction it points to still
    // exist.
    std::unique_ptr<warf::TIBFQuerForm> motore;

    Motore(Archivio& a, std::vector<warf::TRigaQuery> righe, const QString& nomeTabella = QStringLiteral("ORDINI"))
        : tabella(&a.archivio.db(), &a.archivio.tr())
    {
        tabella.setTableName(nomeTabella);
        tabella.open();
        lettura.setDatabase(&a.archivio.db());
        lettura.params = QStringList{QStringLiteral("read"), QStringLiteral("concurrency"), QStringLiteral("nowait")};
        warf::TIBFQuerForm::DefinisciTabIntTmp(definizione);
        definizione.open();
        int n = 0;
        for (const warf::TRigaQuery& r : righe) {
            definizione.append();
            // Rows are numbered from 1 in list order; the Numero of the given row is not used.
            definizione.fieldByName(QStringLiteral("Numero")).setValue(++n);
            definizione.fieldByName(QStringLiteral("Nome")).setValue(r.Nome);
            definizione.fieldByName(QStringLiteral("Mostra")).setValue(r.Mostra);
            definizione.fieldByName(QStringLiteral("Condizione")).setValue(r.Condizione);
            definizione.post();
        }
        motore = std::make_unique<warf::TIBFQuerForm>(nullptr, QString(), QString(), QStringLiteral("DITTA"), 0,
                                                      QString(), QString(), &tabella, nomeTabella, &definizione,
                                                      &a.archivio.db(), &a.archivio.db(), 7);
        motore->TransazioneLettura = &lettura;
    }
    // The constructor's table name is not remembered: an engine built on CLIENTI must be given
    // CLIENTI here too, or ORDINI is passed.
    bool esegui(const QString& nomeTabella = QStringLiteral("ORDINI"))
    {
        return motore->EseguiInterrogazione(0, definizione, false, QString(), risposta, false, nomeTabella);
    }
};

} // namespace prova_query
