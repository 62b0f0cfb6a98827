// The price exceptions of customers (ECCEZIONI) and suppliers (ECCEZIONIF),
// the persons excluded from each (ECCESCL, ECCESCLF) and the price models
// excluded (ECCFASCEESCL). The company archive keeps them and they are
// maintained outside the module, which only reads them: declared here so
// that tests and the demo have them.
#include "documents/core/data/SchemaDocumenti.h"

namespace warf {

void DichiaraSchemaEccezioni(Schema& s)
{
    for (const auto& [tabella, persona] : {std::pair<const char*, const char*>{"ECCEZIONI", "CODICECLIENTE"},
                                           std::pair<const char*, const char*>{"ECCEZIONIF", "CODICEFORNITORE"}}) {
        const QString t = QString::fromLatin1(tabella);
        s.addColumns(t, {
                            Colonna("ID", "INTEGER", true),
                            Colonna("CODICE", "VARCHAR(20)"),
                            Colonna("CODICEARTICOLO", "VARCHAR(20)"),
                            Colonna("ESTENSIONEARTICOLO", "VARCHAR(3)"),
                            Colonna("CLASSIFICAZIONE1", "VARCHAR(10)"),
                            Colonna("CLASSIFICAZIONE2", "VARCHAR(10)"),
                            Colonna(persona, "VARCHAR(10)"),
                            Colonna("MODELLOPREZZO", "VARCHAR(10)"),
                            Colonna("ATTIVA", "VARCHAR(1)"),
                            Colonna("DATAINSERIMENTO", "DATE"),
                            Colonna("DATAINIZIOVALIDITA", "DATE"),
                            Colonna("DATAFINEVALIDITA", "DATE"),
                            Colonna("DESCRIZIONE", "VARCHAR(100)"),
                            Colonna("TIPO", "VARCHAR(10)"),
                            Colonna("QUANTITA", "DOUBLE PRECISION"),
                            Colonna("PREZZONETTO", "DOUBLE PRECISION"),
                            Colonna("SCONTONETTO", "DOUBLE PRECISION"),
                            Colonna("SCONTOEXTRA", "DOUBLE PRECISION"),
                            Colonna("NOTEINTEGRATIVE", "VARCHAR(255)"),
                            Colonna("MLI", "VARCHAR(10)"),
                            Colonna("CODSCONTO", "VARCHAR(10)"),
                        });
        ChiavePrimaria(s, t, {QStringLiteral("ID")});
        // The article's own exceptions, and the classification exceptions
        // (no article) by their classifications.
        s.addIndex(t, {t + QStringLiteral("_ARTICOLO"), {QStringLiteral("CODICEARTICOLO")}});
        s.addIndex(t, {t + QStringLiteral("_CLASSI"),
                       {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("CLASSIFICAZIONE2"), QStringLiteral("CODICEARTICOLO")}});
        s.addIndex(t, {t + QStringLiteral("_CODICE"), {QStringLiteral("CODICE")}});
    }
    for (const auto& [tabella, persona] : {std::pair<const char*, const char*>{"ECCESCL", "CODICECLIENTE"},
                                           std::pair<const char*, const char*>{"ECCESCLF", "CODICEFORNITORE"}}) {
        const QString t = QString::fromLatin1(tabella);
        s.addColumns(t, {Colonna("CODICEECCEZIONE", "VARCHAR(20)"), Colonna(persona, "VARCHAR(10)")});
        s.addIndex(t, {t + QStringLiteral("_ECCEZIONE"), {QStringLiteral("CODICEECCEZIONE")}});
    }
    s.addColumns(QStringLiteral("ECCFASCEESCL"), {Colonna("CODICEECCEZIONE", "VARCHAR(20)"), Colonna("IDFASCIA", "INTEGER")});
    s.addIndex(QStringLiteral("ECCFASCEESCL"), {QStringLiteral("ECCFASCEESCL_ECCEZIONE"), {QStringLiteral("CODICEECCEZIONE")}});
}

} // namespace warf
