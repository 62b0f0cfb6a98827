/*
 * Extends the movement-free variant of the base archive with the registers and settings a stock
 * count needs, then lets a test build its own stock. The fixed rows are written once in a named
 * set-up step of the constructor; articles, settings and stock are added by the test through
 * separate calls. Giacenza only inserts a movement, so Ricalcola has to run before Presente can
 * answer the new quantity. Everything is written and read through the base class, each write in a
 * transaction of its own.
 */
#pragma once
// The warehouse-history archive made ready for counts of stock: articles,
// customers and suppliers, the count log, the increment causal "RP" beside
// the history's decrement causal "RN", the inventory settings, and stock
// loaded by purchases with the progressives recomputed.
#include <QDate>
#include <QString>

#include "articles/data/SchemaArticoli.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "parties/data/SchemaCliFor.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

namespace testing_support {

class ArchivioConteggi : public ArchivioStoricoMagazzino {
public:
    // With false the base leaves out its movements, orders and progressive rows, so the quantities
    // a test reads come only from its own Giacenza calls.
    ArchivioConteggi() : ArchivioStoricoMagazzino(false)
    {
        PassoModello(QStringLiteral("ArchivioConteggi"), [&] {
            warf::Schema s;
            warf::DichiaraSchemaArticoli(s);
            warf::DichiaraSchemaCliFor(s);
            warf::DichiaraSchemaInventario(s);
            inst.applyCompanySchema(s);
            // RP adds to the quantity present and counts among the other loads, and it leaves the
            // average price alone: the mirror of RN, which subtracts and counts among the other
            // unloads.
            esegui(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE, MOVIMENTAQACQUISTATA, "
                                  "MOVIMENTAQVENDUTA, MOVIMENTAQALTRICARICHI, MOVIMENTAQALTRISCARICHI, AGGIORNAPREZZOMEDIO, "
                                  "NESSUNAOPERAZIONE) VALUES ('RP', 'Rettifica positiva', 1, 0, 0, 1, 0, '0', '0')"));
            esegui(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Cliente rettifiche')"));
            esegui(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Fornitore rettifiche')"));
        });
    }

    // The settings of a configured inventory.
    void Impostazioni(const QString& nome = QStringLiteral("INV 2025"))
    {
        // The codes RN, RP, C1 and F1 name rows that the two constructors insert, so a change
        // there has to be repeated here. Calling this again with another name is fine, since tabx
        // replaces the value.
        tabx(QStringLiteral("NomeInventario"), nome);
        tabx(QStringLiteral("NomeRettificheInventario"), QStringLiteral("RETTIFICHE INV"));
        tabx(QStringLiteral("CausaleRettificheDecremento"), QStringLiteral("RN"));
        tabx(QStringLiteral("CausaleRettificheIncremento"), QStringLiteral("RP"));
        tabx(QStringLiteral("ClienteRettificheDecremento"), QStringLiteral("C1"));
        tabx(QStringLiteral("FornitoreRettificheIncremento"), QStringLiteral("F1"));
    }

    void Articolo(const QString& codice, const QString& estensione = QString(), const QString& codice2 = QString(),
                  const QString& codice3 = QString())
    {
        // An empty extension or alternative code is stored as NULL, not as an empty string.
        esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, CODICE2, CODICE3) VALUES "
                              "(GEN_ID(IDANAMAGCOUNTER, 1), :C, :E, :D, :C2, :C3)"),
               {{"C", codice},
                {"E", estensione.isEmpty() ? QVariant() : QVariant(estensione)},
                {"D", QStringLiteral("Articolo ") + codice},
                {"C2", codice2.isEmpty() ? QVariant() : QVariant(codice2)},
                {"C3", codice3.isEmpty() ? QVariant() : QVariant(codice3)}});
    }

    // A purchase (positive) or a sale (negative) of the article in
    // warehouse 1; the progressives follow with Ricalcola.
    void Giacenza(const QString& codice, double quantita, const QString& estensione = QString())
    {
        // The sign picks the causal and the stored quantity is its absolute value: -3 becomes an
        // SV of 3, while 0 becomes a CA of 0. The date lies ten days back, so it falls before the
        // current date that Ricalcola uses as its reference.
        MovimentoStorico m;
        m.articolo = codice;
        m.estensione = estensione;
        m.causale = quantita >= 0 ? QStringLiteral("CA") : QStringLiteral("SV");
        m.data = QDate::currentDate().addDays(-10);
        m.quantita = quantita >= 0 ? quantita : -quantita;
        m.prezzo = 4;
        movimento(m);
    }
    void Ricalcola() { RicalcoloCompleto(1); }

    QString Presente(const QString& codice)
    {
        // Answers an empty string when the article has no progressive row, and "NULL" when the row
        // has no quantity. The select does not filter on extension or opening, so with several
        // rows for a code it gives whichever comes first.
        return scalare(QStringLiteral("SELECT QUANTITAPRESENTE FROM PROGMAG WHERE MAGAZZINO = 1 AND CODICE = :C"),
                       {{"C", codice}});
    }
};

} // namespace testing_support
