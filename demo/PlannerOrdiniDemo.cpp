/*
 * Adds contact lines, classifications, recipients and an exemption VAT setting, then adjusts
 * existing orders and a customer, all in one transaction. A single guard at the start decides
 * whether anything is done. Past it, the recipients and the setting are written only where
 * missing, and the updates pick only rows whose delivery date or VAT code is still empty.
 */
#include "demo/PlannerOrdiniDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaPlannerOrdiniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Any contact line stops the load, not just CONS or APP. Nothing has been written at this
    // point, so returning without a commit loses nothing.
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM LINCON"), {})) return;
    const struct {
        const char *codice, *descrizione;
        int colore;
    } linee[] = {{"CONS", "Consegne", 0x00C000}, {"APP", "Appuntamenti", 0x0000FF}};
    for (const auto& l : linee)
        w.inserisci("LINCON", {{QStringLiteral("CODICE"), QString::fromLatin1(l.codice)},
                               {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(l.descrizione)},
                               {QStringLiteral("COLORE"), l.colore}});
    for (const auto& [d, d1] : {std::pair{"Trasporto", "Con mezzo proprio"}, std::pair{"Corriere", "Ritiro del vettore"}})
        w.inserisci("CLASCON", {{QStringLiteral("DESCRIZIONE"), QString::fromLatin1(d)},
                                {QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(d1)}});
    // Filled only when the table is empty, since the codes 1 and 2 are fixed and could already be
    // taken.
    if (!w.riga(QStringLiteral("SELECT FIRST 1 1 FROM OPERATOR"), {}))
        for (const auto& [c, d] : {std::pair{1, "Magazzino"}, std::pair{2, "Autista"}})
            w.inserisci("OPERATOR", {{QStringLiteral("CODICE"), c}, {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(d)}});
    // Exempt sales of a letter of intent take the non-taxable code.
    if (!w.riga(QStringLiteral("SELECT FIRST 1 1 FROM TABX WHERE NOME = 'CodiceIVAEsenzione'"), {}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                 {{QStringLiteral("NOME"), QStringLiteral("CodiceIVAEsenzione")}, {QStringLiteral("TESTO"), QStringLiteral("81")}});
    // An order to deliver in three days, for the planner; a habitual code
    // for the customer with the letter of intent, so that its exemption
    // notes can also be removed.
    w.esegui(QStringLiteral("UPDATE ORDC SET DATACONSEGNA = :D, COLLI = 2, ASPETTOBENI = 'Scatole' WHERE LINEA = 'ORDC1' "
                            "AND NDOCUMENTO = '0002' AND DATACONSEGNA IS NULL"),
             {{QStringLiteral("D"), QDate::currentDate().addDays(3)}});
    // COALESCE makes a null code and an empty one count alike. A code already set is kept, and
    // without a customer 1001 the statement changes nothing.
    w.esegui(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = '22' WHERE CODICE = '1001' AND "
                            "COALESCE(CODIVAABITUALE, '') = ''"),
             {});
    tr.commit();
}

} // namespace warfdemo
