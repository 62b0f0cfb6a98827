/*
 * Adds the robot's two tables to the schema object passed in, each with its columns first and then
 * its primary key. DichiaraSchemaAzimo ends by calling DichiaraEsecuzioniAzimo, so one call
 * declares both, while the run records can also be declared alone.
 */
#include "automation/data/SchemaAzimo.h"

namespace warf {

void DichiaraSchemaAzimo(Schema& s)
{
    // The texts are wider than what the robot uses of them (10 characters
    // of a type or a party, 64 of the description): the robot cuts them.
    s.addColumns(QStringLiteral("AZIMO"),
                 {Colonna("ID", "INTEGER", true), Colonna("NR", "INTEGER"), Colonna("TIPODOCUMENTOORIG", "VARCHAR(10)"),
                  Colonna("TIPODOCUMENTODEST", "VARCHAR(20)"), Colonna("DESCRIZIONE", "VARCHAR(100)"),
                  Colonna("TIPOAZIONE", "VARCHAR(50)"), Colonna("SOGGETTODEST", "VARCHAR(30)"),
                  Colonna("CODCLIDEST", "VARCHAR(20)"), Colonna("CODFORDEST", "VARCHAR(20)"),
                  Colonna("TIPOATTIVAZIONE", "VARCHAR(30)"), Colonna("TIPODOCCOMPLEMENTARE", "VARCHAR(20)"),
                  Colonna("AGENTE", "INTEGER"), Colonna("DISABILITA", "SMALLINT")});
    ChiavePrimaria(s, QStringLiteral("AZIMO"), {QStringLiteral("ID")}, QStringLiteral("AZIMO_PK"));
    // Serves the search for the actions of one origin document type; it is not part of the key, as
    // several actions may share a type.
    s.addIndex(QStringLiteral("AZIMO"), {QStringLiteral("AZIMO_ORIG"), {QStringLiteral("TIPODOCUMENTOORIG")}});
    DichiaraEsecuzioniAzimo(s);
}

void DichiaraEsecuzioniAzimo(Schema& s)
{
    s.addColumns(QStringLiteral("AZIMOESECUZIONI"),
                 {Colonna("CATENA", "VARCHAR(16)", true), Colonna("AZIONE", "INTEGER", true), Colonna("ORIGINE", "BIGINT", true),
                  Colonna("INGRESSO", "BIGINT"), Colonna("CREATO", "BIGINT"), Colonna("COMPLETA", "SMALLINT"),
                  Colonna("UTENTE", "INTEGER"), Colonna("DATAORA", "TIMESTAMP")});
    // The three columns together allow one record per action and origin document within a chain:
    // the same document can be recorded again under another chain, but a second row with the same
    // triple is refused.
    ChiavePrimaria(s, QStringLiteral("AZIMOESECUZIONI"),
                   {QStringLiteral("CATENA"), QStringLiteral("AZIONE"), QStringLiteral("ORIGINE")},
                   QStringLiteral("AZIMOESECUZIONI_PK"));
}

} // namespace warf
