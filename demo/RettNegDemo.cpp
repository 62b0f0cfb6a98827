/*
 * Records a sale larger than the stock of one article and brings its progressive row into line
 * with it. The sold quantity is worked out from the article's movements, not from the progressive
 * figure, so that movements and row both come to -3. The movement and the row's update share one
 * transaction, since either without the other would leave the two in disagreement.
 */
#include "demo/RettNegDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaRettNegDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The operation name is also the mark that tells a later run the sale is there.
    const QString nome = QStringLiteral("Vendita oltre la giacenza");
    const ParametriSql articolo{{QStringLiteral("C"), QStringLiteral("CINT001")}};
    const auto riga = w.riga(QStringLiteral("SELECT COALESCE(QUANTITAPRESENTE, 0) FROM PROGMAG WHERE MAGAZZINO = 1 AND "
                                            "IDAPERTURA = 1 AND CODICE = :C AND ESTENSIONE IS NULL"),
                             articolo);
    // An empty result means there is no progressive row to bring down; a row with a null quantity
    // counts as 0 and goes on.
    if (!riga || w.riga(QStringLiteral("SELECT 1 FROM MOVMAG WHERE NOMEOPERAZIONE = :N"), {{QStringLiteral("N"), nome}})) {
        tr.commit();
        return;
    }
    // The sale leaves the article 3 below zero by its movements of the
    // opening (the opening causal and the closing left out as the engine does).
    const auto giacenza = w.riga(
        QStringLiteral("SELECT COALESCE(SUM(M.QUANTITA * C.MOVIMENTAQPRESENTE), 0) FROM MOVMAG M JOIN CAUMAG1 C ON "
                       "C.CODICE = M.CAUSALE WHERE M.MAGAZZINO = 1 AND M.CODICEARTICOLO = :C AND M.ESTENSIONECODICEART IS "
                       "NULL AND M.DATA >= '2024-01-01' AND COALESCE(C.NESSUNAOPERAZIONE, '') IN ('', '0') AND "
                       "M.CAUSALE <> 'CH'"),
        articolo);
    // With movements adding up to 20 the sale is of 23 pieces, and 20 - 23 = -3. With no movements
    // the sum is 0 and the sale is of 3.
    const double quantita = (giacenza ? (*giacenza)[0].asFloat() : (*riga)[0].asFloat()) + 3;
    // Later than the 2024-01-01 from which the query above counts, so the sale falls within the
    // same sum.
    const QDate data(2024, 12, 10);
    // The extension is left null because the queries and the update select the article by a null
    // extension.
    w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                           {QStringLiteral("MAGAZZINO"), 1},
                           {QStringLiteral("CAUSALE"), QStringLiteral("SV")},
                           {QStringLiteral("DATA"), data},
                           {QStringLiteral("NOMEOPERAZIONE"), nome},
                           {QStringLiteral("CODICECLIENTE"), QVariant()},
                           {QStringLiteral("CODICEARTICOLO"), QStringLiteral("CINT001")},
                           {QStringLiteral("ESTENSIONECODICEART"), QVariant()},
                           {QStringLiteral("QUANTITA"), quantita},
                           {QStringLiteral("PREZZO"), 19.90},
                           {QStringLiteral("RIFDATADOC"), data},
                           {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                           {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                           {QStringLiteral("DATAREGISTRAZIONE"), data}});
    ParametriSql p = articolo;
    p.push_back({QStringLiteral("Q"), quantita});
    // The stock is set to -3 outright, while the sold quantity is added to: 5 already sold and a
    // sale of 23 give 28. A null sold quantity counts as 0.
    w.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = -3, QVENDUTA = COALESCE(QVENDUTA, 0) + :Q, "
                            "STATUSNEGATIVITA = 1 WHERE MAGAZZINO = 1 AND IDAPERTURA = 1 AND CODICE = :C AND "
                            "ESTENSIONE IS NULL"),
             p);
    tr.commit();
}

} // namespace warfdemo
