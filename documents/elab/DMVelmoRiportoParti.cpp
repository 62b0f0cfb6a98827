// The customer or supplier of a document header, with that party's own
// address as the document's destination.
#include <QVariant>

#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/StiliElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/SupportoQuantita.h"

namespace warf
{

namespace
{

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

// The only one of these methods that asks for the failed statement to be saved to the error file.
bool TDataModuleVelmoElab::ImpostaCliConDDTC(const QString& idDocumento, const QString& codiceParte)
{
    return impostaParte("CLIENTI", "DDT", "CODICECLIENTE",
                        "Errore interno durante l'aggiornamento della DDT ID, consulta il file errore.sql ", true,
                        idDocumento, codiceParte);
}

bool TDataModuleVelmoElab::ImpostaFornConDDTF(const QString& idDocumento, const QString& codiceParte)
{
    return impostaParte("FORNITO", "DDTCAR", "CODICEFORNITORE",
                        "Errore interno durante l'aggiornamento del DDT di carico ID ", false, idDocumento,
                        codiceParte);
}

bool TDataModuleVelmoElab::ImpostaCliConFTC(const QString& idDocumento, const QString& codiceParte)
{
    return impostaParte("CLIENTI", "FATTURE", "CODICECLIENTE", "Errore interno durante l'aggiornamento della FATTURA ID ",
                        false, idDocumento, codiceParte);
}

// Same effect as ImpostaCliConFTC, under a second name.
bool TDataModuleVelmoElab::ImpostaCliConFATTC(const QString& idDocumento, const QString& codiceParte)
{
    return ImpostaCliConFTC(idDocumento, codiceParte);
}

bool TDataModuleVelmoElab::ImpostaFornConFTF(const QString& idDocumento, const QString& codiceParte)
{
    return impostaParte("FORNITO", "FATTURECAR", "CODICEFORNITORE",
                        "Errore interno durante l'aggiornamento delle fatture di carico ID ", false, idDocumento,
                        codiceParte);
}

// Despite the Cli in its name, this works on the supplier: it reads FORNITO and updates
// FATTURECAR.
bool TDataModuleVelmoElab::ImpostaCliConFATTF(const QString& idDocumento, const QString& codiceParte)
{
    return ImpostaFornConFTF(idDocumento, codiceParte);
}

// Reads the party by its code, then writes code, name and address on the document in one update
// and commits it. The table and column names are joined into the SQL, so they must stay literals
// supplied by the methods above.
bool TDataModuleVelmoElab::impostaParte(const char* tabellaParte, const char* tabellaDoc, const char* colonnaParte,
                                        const char* messaggio, bool salvaFile, const QString& idDocumento,
                                        const QString& codiceParte)
{
    // A blank code is refused without a message, unlike a code that is not found.
    if (codiceParte.trimmed().isEmpty()) return false;
    TTabXForm* ctx = Contesto();
    const bool clienti = qstrcmp(tabellaParte, "CLIENTI") == 0;
    // The parameters are bound by column name, so the list built below must have an entry for each
    // column named here and for ID.
    const QString sql = TestoAggiornamento(S(tabellaDoc),
                                           {S(colonnaParte), S("RAGSOCDEST"), S("INDIRIZZODEST"), S("CAPDEST"),
                                            S("CITTADEST"), S("PROVINCIADEST"), S("NAZIONEDEST")},
                                           {S("ID")});
    // Declared outside the try so that the handler can see it. It stays empty until the party has
    // been read, which tells the handler whether the update was ready to run.
    ParametriSql par;
    try {
        ctx->IBTransaction1.startIfNeeded();
        ImpostaIstruzione(QueryAux2,
                          S("SELECT CODICE, RAGSOC, INDIRIZZO, NUMEROCIVICO, CAP, CITTA, PROVINCIA, NAZIONE FROM ") +
                              S(tabellaParte) + S(" WHERE CODICE = :CODICE"),
                          {{S("CODICE"), codiceParte}});
        QueryAux2.open();
        if (QueryAux2.eof()) {
            // A code no party has would leave the document without one.
            QueryAux2.close();
            plat::messageDlg(S("Codice \"") + codiceParte + S("\" non trovato nell'anagrafica ") +
                                 (clienti ? S("clienti") : S("fornitori")),
                             plat::MsgType::Error, plat::mbOK);
            return false;
        }
        // A missing field becomes an empty string, so it overwrites the old destination instead of
        // leaving part of the previous party's address there.
        auto v = [&](int i) { return QueryAux2.field(i)->isNull() ? QString() : QueryAux2.field(i)->asString(); };
        QString indirizzo = v(2);
        // The document columns written here have none for the street number, so it is added to the
        // address: "Via Roma" and "12" give "Via Roma, 12". A blank number adds no comma.
        if (!QueryAux2.field(3)->isNull() && !v(3).trimmed().isEmpty()) indirizzo += S(", ") + v(3).trimmed();
        // The code written is the one read from the party's record, not the argument.
        par = {{S(colonnaParte), ApiceAcuto(v(0))},   {S("RAGSOCDEST"), ApiceAcuto(v(1))},
               {S("INDIRIZZODEST"), ApiceAcuto(indirizzo)}, {S("CAPDEST"), ApiceAcuto(v(4))},
               {S("CITTADEST"), ApiceAcuto(v(5))},    {S("PROVINCIADEST"), ApiceAcuto(v(6))},
               {S("NAZIONEDEST"), ApiceAcuto(v(7))},  {S("ID"), quantita::Codice(idDocumento)}};
        QueryAux2.close();
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        ImpostaIstruzione(st, sql, par);
        st.execute();
        // Committing with retaining keeps the shared transaction usable by its other users.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commitRetaining();
        return true;
    } catch (const std::exception& e) {
        QueryAux2.close();
        try {
            // The statement is saved only if its parameters were ready; a failure while reading
            // the party has no update to record. An error in saving must not stop the message that
            // follows.
            if (salvaFile && !par.empty())
                SalvaErroreSql(sql, par, QString(), NomeFileIstruzioni(FileIstruzioni::ErroreMinuscolo));
        } catch (const std::exception&) {
        }
        const auto* db = dynamic_cast<const plat::DbError*>(&e);
        plat::messageDlg(S(messaggio) + idDocumento + QLatin1Char('\r') + (db ? db->text() : QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
        try {
            // A failed rollback is ignored: the user has already seen the error, and the method
            // returns false in any case.
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
        } catch (const std::exception&) {
        }
        return false;
    }
}

} // namespace warf
