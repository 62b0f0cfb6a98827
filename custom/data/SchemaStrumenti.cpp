#include "custom/data/SchemaStrumenti.h"

#include "channels/data/SchemaPortale.h"
#include "custom/seasons/SchemaStagioni.h"
#include "documents/core/incorso/MarcaInCorso.h"
#include "framework/entry/Apertura.h"

namespace warf {

void DichiaraSchemaStrumenti(Schema& s)
{
    // A billing code is kept once: the import looks it up before adding it.
    s.addColumns(QStringLiteral("PS_CLIENTICODICI"), {Colonna("ID", "INTEGER", true), Colonna("CODICE", "VARCHAR(20)")});
    ChiavePrimaria(s, QStringLiteral("PS_CLIENTICODICI"), {QStringLiteral("ID")});
    s.addIndex(QStringLiteral("PS_CLIENTICODICI"), {QStringLiteral("PS_CLIENTICODICI_CODICE"), {QStringLiteral("CODICE")}});
    DichiaraSchemaStagioni(s);
    // The mark of a tool's run.
    DichiaraTabellaMarche(s);
}

void RegistraManutenzioneStrumenti()
{
    RegistraManutenzioneArchivio(QStringLiteral("StrumentiCliente"), [](plat::Database& db) {
        Schema s;
        DichiaraSchemaPortale(s);
        DichiaraSchemaStrumenti(s);
        applySchema(db, s);
    });
}

} // namespace warf
