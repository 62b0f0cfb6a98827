/*
 * Prepares customer 1001 and the departure places for trying out the order header. Everything
 * hangs on one check, made before any write: if the departure places table has a row, nothing else
 * happens. Otherwise the places, the customer's data and the setting are written in that order and
 * committed together.
 */
#include "demo/TestateOrdiniDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaTestateOrdiniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Any departure place stops the load, not just SEDE or DEP. The setting at the end is inserted
    // without a lookup of its own, so this check is also what keeps it from being added twice.
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM PARTENZ"), {})) return;
    for (const auto& [codice, descrizione] : {std::pair{"SEDE", "Sede centrale - Milano"}, std::pair{"DEP", "Deposito Novara"}})
        w.inserisci("PARTENZ", {{QStringLiteral("CODICE"), QString::fromUtf8(codice)},
                                {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(descrizione)}});
    // Ferramenta Colombo: a letter of intent valid through the year and a
    // delivery address of its own.
    const int anno = QDate::currentDate().year();
    // The dates follow the year of loading, from 9 January to 31 December, and are not renewed by
    // later runs, which stop at the check above. If customer 1001 does not exist the UPDATE
    // changes no row and the load goes on.
    w.esegui(QStringLiteral("UPDATE CLIENTI SET NUMPROTLETTESIVA = :N, PROTOCOLLOESAGENZIAENTRATE = :P, "
                            "DATAPROTESAGENZIAENTRATE = :D, DATAFINEESENZIONE = :F, DRAGSOC1 = :RS, DINDIRIZZO1 = :IND, "
                            "DCAP1 = :CAP, DCITTA1 = :CITTA, DPROVINCIA1 = :PROV, DNAZIONE1 = :NAZ WHERE CODICE = '1001'"),
             {{QStringLiteral("N"), 12},
              {QStringLiteral("P"), QStringLiteral("%1010912345678-000001").arg(anno % 100, 2, 10, QLatin1Char('0'))},
              {QStringLiteral("D"), QDate(anno, 1, 9)},
              {QStringLiteral("F"), QDate(anno, 12, 31)},
              {QStringLiteral("RS"), QStringLiteral("Ferramenta Colombo - magazzino")},
              {QStringLiteral("IND"), QStringLiteral("Via Lecco 40")},
              {QStringLiteral("CAP"), QStringLiteral("20900")},
              {QStringLiteral("CITTA"), QStringLiteral("Monza")},
              {QStringLiteral("PROV"), QStringLiteral("MB")},
              {QStringLiteral("NAZ"), QStringLiteral("Italia")}});
    // The header tells of a customer's other open orders.
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, '1')"),
             {{QStringLiteral("NOME"), QStringLiteral("SegnalaOrdiniAperti")}});
    tr.commit();
}

} // namespace warfdemo
