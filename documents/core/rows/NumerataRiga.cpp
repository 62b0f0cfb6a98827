/*
 * Finds the size that follows a given one among the ANAMAG rows of the same article.
 * NumerataSuccessivaDellaRiga takes code and extension from the current row,
 * NumerataSuccessivaRiga turns the refusals into warning texts, and NumerataSuccessiva does the
 * reading. The lower two only return their outcome; the warning is shown by the command on the
 * row.
 */
#include "documents/core/rows/NumerataRiga.h"

#include "documents/core/rows/RigheDocumento.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/data/MemTable.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

bool tutteCifre(const QString& s)
{
    // An empty extension is not numeric, so NumerataSuccessiva would look it up by ID.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

TEsitoNumerata NumerataSuccessiva(plat::Database& db, plat::Transaction& tr, const QString& codice,
                                  const QString& estensione, QString& successiva)
{
    successiva.clear();
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    if (tutteCifre(estensione)) {
        // Both sides are compared as text: after "40" comes "41", while after "9" a size "10" is
        // not found, since "10" sorts before "9".
        ImpostaIstruzione(q,
                          QStringLiteral("SELECT FIRST 1 ESTENSIONE FROM ANAMAG WHERE CODICE = :CODICE AND "
                                         "ESTENSIONE > :ESTENSIONE ORDER BY ESTENSIONE"),
                          {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
        q.open();
        if (!q.eof()) successiva = q.field(0)->asString().trimmed();
        q.close();
        return successiva.isEmpty() ? TEsitoNumerata::Nessuna : TEsitoNumerata::Trovata;
    }
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE = :CODICE AND ESTENSIONE = :ESTENSIONE"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ESTENSIONE"), estensione}});
    q.open();
    if (q.eof()) {
        q.close();
        return TEsitoNumerata::ArticoloAssente;
    }
    // With extension "M" registered under ID 12, the next size is that of the lowest ID above 12
    // with the same code, for instance 15, even if it is spelled "L".
    const qint64 id = q.field(0)->asInt64();
    q.close();
    // Adding 0 keeps Firebird from using an index on ID for this condition and for the sort.
    ImpostaIstruzione(q, QStringLiteral("SELECT FIRST 1 ESTENSIONE FROM ANAMAG WHERE CODICE = :CODICE AND ID + 0 > :ID ORDER BY ID + 0"),
                      {{QStringLiteral("CODICE"), codice}, {QStringLiteral("ID"), id}});
    q.open();
    if (!q.eof() && !q.field(0)->isNull()) successiva = q.field(0)->asString().trimmed();
    q.close();
    // A following row whose extension is null or blank leaves `successiva` empty and counts as no
    // next size.
    return successiva.isEmpty() ? TEsitoNumerata::Nessuna : TEsitoNumerata::Trovata;
}

bool NumerataSuccessivaRiga(plat::Database& db, plat::Transaction& tr, const QString& codice,
                            const QString& estensione, QString& successiva, QString& avviso)
{
    successiva.clear();
    avviso.clear();
    // The two checks on empty values come before any reading, so these refusals do not touch the
    // database.
    if (codice.isEmpty()) {
        avviso = QStringLiteral("SPIACENTE MA SEI SU UNA RIGA SENZA ARTICOLO");
        return false;
    }
    if (estensione.isEmpty()) {
        avviso = QStringLiteral("SPIACENTE MA SEI SU UN ARTICOLO SENZA NUMERATA");
        return false;
    }
    switch (NumerataSuccessiva(db, tr, codice, estensione, successiva)) {
    case TEsitoNumerata::Trovata:
        return true;
    case TEsitoNumerata::ArticoloAssente:
        avviso = QStringLiteral("Articolo non trovato in anagrafica");
        return false;
    case TEsitoNumerata::Nessuna:
        break;
    }
    avviso = QStringLiteral("SPIACENTE NON HO TROVATO UNA NUMERATA SUCCESSIVA");
    return false;
}

bool NumerataSuccessivaDellaRiga(plat::MemTable& righe, TRigheDocumento& documento, QString& codice,
                                 QString& successiva)
{
    // A row still being inserted counts as the current row even when the table holds no posted
    // one.
    if (righe.isEmpty() && righe.state() != plat::Dataset::Insert) {
        Avviso(QStringLiteral("Nessuna riga presente"));
        return false;
    }
    auto campo = [&](const char* colonna) {
        // A missing column reads as empty, like a null field, and so ends in the refusal for a
        // missing article or size.
        const plat::Field* c = righe.findField(QString::fromLatin1(colonna));
        return c && !c->isNull() ? c->asString().trimmed() : QString();
    };
    // Set before the search, so the caller receives the article's code also when no next size is
    // found.
    codice = campo("CODICEARTICOLO");
    QString avviso;
    if (!NumerataSuccessivaRiga(*documento.Database(), *documento.Transazione(), codice, campo("ESTENSIONECODICE"),
                                successiva, avviso)) {
        Avviso(avviso);
        return false;
    }
    return true;
}

} // namespace warf
