#include "demo/FattureDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"

namespace warfdemo {

void PreparaFattureDemo(plat::Database& ditta)
{
    const struct {
        const char *nota, *fattura, *riferimento;
    } linee[] = {
        {"DDT1", "FT1", "Rif. ns. DDT n. NUMERODOC del DATADOC"},
        {"DCAR1", "FCAR1", "Rif. Vs. DDT n. NUMERODOC del DATADOC"},
    };
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    for (const auto& l : linee) {
        const ParametriSql p{{QStringLiteral("NOME"), QString::fromLatin1(l.nota)}};
        w.esegui(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = :FATTURA WHERE NOME = :NOME "
                                "AND COALESCE(LINEADESTINAZIONE, '') = ''"),
                 {p[0], {QStringLiteral("FATTURA"), QString::fromLatin1(l.fattura)}});
        w.esegui(QStringLiteral("UPDATE LINEE SET RIFINFATT = :RIF WHERE NOME = :NOME AND COALESCE(RIFINFATT, '') = ''"),
                 {p[0], {QStringLiteral("RIF"), QString::fromLatin1(l.riferimento)}});
    }
    tr.commit();
}

} // namespace warfdemo
