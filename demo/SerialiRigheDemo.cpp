#include "demo/SerialiRigheDemo.h"

#include <utility>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaSerialiRigheDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    if (!w.riga(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SERIALE_COUNTER'"), {}))
        w.esegui(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"), {});
    for (const auto& [nome, testo] : {std::pair{"AbilitaSerialiVirtuali", "1"}, std::pair{"CifreSeriali", "6"}}) {
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                    {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                     {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromLatin1(testo)}});
    }
    w.esegui(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DDT1' AND MAGAZZINOCOLLEGATO IS NULL"), {});
    tr.commit();
}

} // namespace warfdemo
