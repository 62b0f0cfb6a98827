/*
 * Adds the registers and inventory tables to an existing history archive through free functions,
 * so that a test can prepare either variant of the base class. PredisponiAnagrafiche applies the
 * schemas first and then inserts the rows, all within one named set-up step. The article rows are
 * optional, for tests that want to register their own with AggiungiArticolo.
 */
#pragma once
// The warehouse-history archive with what the recalculation, inventory and
// adjustment windows read beside it: the article register (an article per
// code of the history, plus A6 that never moved), customers and suppliers,
// and the inventory tables.
#include "articles/data/SchemaArticoli.h"
#include "framework/db/Schema.h"
#include "inventory/data/SchemaInventario.h"
#include "parties/data/SchemaCliFor.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"

namespace testing_support {

inline void AggiungiArticolo(ArchivioStoricoMagazzino& a, const QString& codice, const QVariant& estensione,
                             double acquisto = 0, double vendita = 0)
{
    // The extension is bound as it is given: a null QVariant stores NULL, whereas an empty string
    // would be stored as such. The ID comes from the generator, so nothing here stops the same
    // code from being added twice.
    a.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, PREZZOACQUISTONETTO, PREZZOVENDITA) "
                            "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), :C, :E, :D, :A, :V)"),
             {{QStringLiteral("C"), codice}, {QStringLiteral("E"), estensione},
              {QStringLiteral("D"), QStringLiteral("Articolo ") + codice}, {QStringLiteral("A"), acquisto},
              {QStringLiteral("V"), vendita}});
}

inline void PredisponiAnagrafiche(ArchivioStoricoMagazzino& a, bool articoliStorico = true)
{
    // The two variants leave different rows behind, so each needs a step name of its own; sharing
    // one would let the template of one variant stand for the other.
    const QString passo = articoliStorico ? QStringLiteral("PredisponiAnagrafiche con articoli")
                                          : QStringLiteral("PredisponiAnagrafiche");
    a.PassoModello(passo, [&] {
        warf::Schema s;
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaCliFor(s);
        warf::DichiaraSchemaInventario(s);
        a.inst.applyCompanySchema(s);
        if (articoliStorico) {
            const QVariant nulla;
            AggiungiArticolo(a, QStringLiteral("A1"), nulla, 5, 12);
            // A2 needs a row for each extension because the history moves "M" and "S" separately;
            // the other articles have no extension and pass the null value.
            AggiungiArticolo(a, QStringLiteral("A2"), QStringLiteral("M"), 3, 6);
            AggiungiArticolo(a, QStringLiteral("A2"), QStringLiteral("S"), 3, 6);
            AggiungiArticolo(a, QStringLiteral("A3"), nulla, 10, 20);
            AggiungiArticolo(a, QStringLiteral("A4"), nulla, 2, 4);
            AggiungiArticolo(a, QStringLiteral("A5"), nulla, 1, 2);
            AggiungiArticolo(a, QStringLiteral("A6"), nulla, 1, 2);
            AggiungiArticolo(a, QStringLiteral("B1"), nulla, 4, 9);
        }
        a.esegui(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C1', 'Rossi Spa')"));
        a.esegui(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('C2', 'Bianchi Srl')"));
        a.esegui(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('F1', 'Verdi Forniture')"));
    });
}

} // namespace testing_support
