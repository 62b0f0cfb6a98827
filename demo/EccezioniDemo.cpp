/*
 * Writes two sample exceptions for one demo article, a net price and a quantity discount, and
 * turns on a general setting if it has no row yet. Everything runs in one transaction, and without
 * the article nothing is written.
 */
#include "demo/EccezioniDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaEccezioniDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QString articolo = QString::fromLatin1(ArticoloEccezioniDemo());
    // The exceptions refer to the article by code, so its absence ends the load early; the commit
    // then closes a transaction that has only read.
    if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :CODICE"), {{QStringLiteral("CODICE"), articolo}})) {
        tr.commit();
        return;
    }
    // Validity starts thirty days before the given date, so the exceptions are already running on
    // it: for 31 March they start on 1 March.
    const QDate inizio = data.addDays(-30);
    // Each row fills only the value its type needs: the first has a price of 34.90 and no
    // discount, the second 12.5 from 10 pieces and no price. The ids are fixed, not drawn from a
    // generator.
    const struct {
        int id;
        const char *codice, *descrizione, *tipo;
        double quantita, prezzo, sconto;
    } eccezioni[] = {
        {1, "ECC0001", "Prezzo netto promozionale", "PREZZO", 0, 34.90, 0},
        {2, "ECC0002", "Sconto quantità da 10 pezzi", "SCONTO", 10, 0, 12.5},
    };
    // The description is read as UTF-8 because of the accented "quantità"; the codes and types are
    // plain ASCII.
    for (const auto& e : eccezioni)
        w.inserisci("ECCEZIONI", {{QStringLiteral("ID"), e.id},
                                  {QStringLiteral("CODICE"), QString::fromLatin1(e.codice)},
                                  {QStringLiteral("CODICEARTICOLO"), articolo},
                                  {QStringLiteral("ATTIVA"), QStringLiteral("1")},
                                  {QStringLiteral("DATAINSERIMENTO"), inizio},
                                  {QStringLiteral("DATAINIZIOVALIDITA"), inizio},
                                  {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(e.descrizione)},
                                  {QStringLiteral("TIPO"), QString::fromLatin1(e.tipo)},
                                  {QStringLiteral("QUANTITA"), e.quantita},
                                  {QStringLiteral("PREZZONETTO"), e.prezzo},
                                  {QStringLiteral("SCONTONETTO"), e.sconto}});
    // Only a row without a user counts here, so an existing general value is kept, even one other
    // than "1".
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                {{QStringLiteral("NOME"), QStringLiteral("AbilitaSegnEcc")}}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                 {{QStringLiteral("NOME"), QStringLiteral("AbilitaSegnEcc")}, {QStringLiteral("TESTO"), QStringLiteral("1")}});
    tr.commit();
}

} // namespace warfdemo
