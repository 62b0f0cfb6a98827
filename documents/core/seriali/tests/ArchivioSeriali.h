/*
 * Prepares a database for tests and gives them short helpers to add rows and read results. SetUp
 * extends the schema and inserts the fixed rows; a test then adds its own lines and movements with
 * linea and movimento, and checks the outcome with presente and conta. The helpers build SQL as
 * text and run it through the functions inherited from the base fixture, so the form of each
 * argument matters.
 */
#pragma once
// The documents archive of the serial operations: the carton and serial
// archive with the production launches, the portal sessions and the bulk
// fulfilment simulations, warehouses 1 and 2 with their openings, a load
// and an unload causal, and the lines the operations read.
#include "automation/data/SchemaSimulazioni.h"
#include "channels/data/SchemaPortale.h"
#include "documents/core/colli/tests/ArchivioColli.h"
#include "production/data/SchemaProduzione.h"

class ArchivioSeriali : public ArchivioColli {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the added tables, then the rows: the inserts need
        // their tables to exist.
        ArchivioColli::SetUp();
        warf::Schema s;
        warf::DichiaraSchemaProduzione(s);
        warf::DichiaraSchemaPortale(s);
        warf::DichiaraSchemaSimulazioni(s);
        inst.applyCompanySchema(s);
        sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (1, 'Sede')"));
        sql(QStringLiteral("INSERT INTO MAGAZZINI (CODICE, DESCRIZIONE) VALUES (2, 'Filiale')"));
        // Opening ids do not follow the warehouse number: warehouse 1 has 1 and 2, warehouse 2 has
        // 7. A call to presente needs a matching pair, such as (1, 2) or (2, 7).
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 1, '2020-01-01')"));
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (1, 2, '2024-01-01')"));
        sql(QStringLiteral("INSERT INTO APERTUREMAG (MAGAZZINO, IDAPERTURA, DATAAPERTURA) VALUES (2, 7, '2024-01-01')"));
        // The sign of MOVIMENTAQPRESENTE tells the two causals apart, 1 for CAR and -1 for SCA;
        // only CAR sets the price and last purchase flags.
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, AGGIORNAPREZZOMEDIO, "
                           "AGGIORNAULTIMOPACQ, AGGIORNADATAULTIMOACQ) VALUES ('CAR', 1, 1, '1', '1', '1')"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, MOVIMENTAQPRESENTE, MOVIMENTAQALTRISCARICHI) VALUES ('SCA', -1, 1)"));
    }

    // The last two arguments enter the SQL without quotes, so the default text NULL becomes a real
    // null and a textual value must bring its own quotes.
    void linea(const QString& nome, const QString& tipo, const QString& magazzino = QStringLiteral("NULL"),
               const QString& tipoOrdine = QStringLiteral("NULL"))
    {
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO, TIPOORDINE) VALUES ('%1', '%2', %3, %4)")
                .arg(nome, tipo, magazzino, tipoOrdine));
    }

    // A stock movement; its ID.
    int movimento(const QString& articolo, const QString& causale, double quantita, double prezzo, int magazzino = 1,
                  const QString& seriale = QString(), const QString& info1 = QString(), int rifNRiga = 1)
    {
        // The ID is drawn from the generator before the insert, so the same number goes into the
        // row and back to the test.
        const int id = val(QStringLiteral("SELECT GEN_ID(IDMOVMAGCOUNTER, 1) FROM RDB$DATABASE")).toInt();
        // Each arg call fills the lowest markers still free, so the calls must keep the order %1
        // to %9. The fixed date falls after the 2024-01-01 openings of both warehouses.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, "
                           "RIFDATADOC, RIFNRIGADOC, NUMEROSERIALE, INFO1) VALUES (%1, %2, '%3', '2024-03-01', '%4', "
                           "%5, %6, '2024-03-01', %7, %8, %9)")
                .arg(id)
                .arg(magazzino)
                .arg(causale, articolo)
                .arg(quantita)
                .arg(prezzo)
                .arg(rifNRiga)
                .arg(testo(seriale), testo(info1)));
        return id;
    }

    // Turns a value into an SQL literal: empty text gives NULL without quotes, and inner
    // apostrophes are doubled, so D'Oro becomes 'D''Oro'.
    static QString testo(const QString& v)
    {
        return v.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + QString(v).replace('\'', "''") + QLatin1Char('\'');
    }

    // The progressive present quantity of the article at the opening.
    double presente(const QString& articolo, int magazzino, int apertura)
    {
        return numero(QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE CODICE = '%1' AND MAGAZZINO = %2 AND "
                                     "IDAPERTURA = %3")
                          .arg(articolo)
                          .arg(magazzino)
                          .arg(apertura));
    }
    // The argument is whatever follows FROM, so it can carry a condition: MOVMAG WHERE MAGAZZINO =
    // 2.
    int conta(const QString& daDove) { return val(QStringLiteral("SELECT COUNT(*) FROM ") + daDove).toInt(); }
};
