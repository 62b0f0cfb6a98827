/*
 * Links the note lines of both directions to warehouse 1 with one guarded update per line type,
 * all in a single transaction.
 */
#include "demo/MovimentiDemo.h"

#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warfdemo {

void PreparaMovimentiDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    plat::Statement st(&ditta, &tr);
    auto esegui = [&](const QString& sql, const warf::ParametriSql& p) {
        warf::ImpostaIstruzione(st, sql, p);
        st.execQuery();
        st.close();
    };
    // A null link counts as 0, so both forms are filled, while a line already linked to another
    // warehouse keeps its own.
    for (const char* tipo : {"DDT", "DCAR"})
        esegui(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE TIPO = :TIPO AND COALESCE(MAGAZZINOCOLLEGATO, 0) = 0 "
                              "AND EXISTS (SELECT 1 FROM MAGAZZINI WHERE CODICE = 1)"),
               {{QStringLiteral("TIPO"), QString::fromLatin1(tipo)}});
    tr.commit();
}

} // namespace warfdemo
