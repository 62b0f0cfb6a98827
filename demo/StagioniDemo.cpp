#include "demo/StagioniDemo.h"

#include <QDate>
#include <QDateTime>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

} // namespace

void CaricaStagioniDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(s("SELECT 1 FROM PS_STAGIONI"), {})) return;
    const QDate oggi = QDate::currentDate();
    const QDate inizio(oggi.year(), oggi.month(), 1);

    w.inserisci("PS_STAGIONI", {{s("ID"), 1}, {s("STAGIONE"), s("PE")}, {s("DESCRIZIONE"), s("Primavera estate")}});
    w.inserisci("PS_STAGIONI", {{s("ID"), 2}, {s("STAGIONE"), s("AI")}, {s("DESCRIZIONE"), s("Autunno inverno")}});
    const struct {
        int stagione, scaglione, mesi;
        const char* descrizione;
    } scaglioni[] = {{1, 1, 1, "Primo scaglione"}, {1, 2, 2, "Secondo scaglione"}, {2, 1, 5, "Scaglione unico"}};
    for (const auto& c : scaglioni)
        w.inserisci("PS_SCAGLIONIACCORDINI", {{s("IDSTAGIONE"), c.stagione},
                                              {s("NRSCAGLIONE"), c.scaglione},
                                              {s("DATALIMITE"), inizio.addMonths(c.mesi).addDays(-1)},
                                              {s("DESCRIZIONE"), s(c.descrizione)}});
    const struct {
        int stagione, scaglione, finestra, mese;
        const char* descrizione;
    } finestre[] = {{1, 1, 1, 2, "Prima consegna"}, {1, 1, 2, 3, "Seconda consegna"}, {1, 2, 1, 4, "Consegna tardiva"},
                    {2, 1, 1, 7, "Consegna autunno"}, {2, 1, 2, 8, "Consegna inverno"}};
    for (const auto& f : finestre)
        w.inserisci("PS_FINESTRESTAGIONI", {{s("IDSTAGIONE"), f.stagione},
                                            {s("NRSCAGLIONE"), f.scaglione},
                                            {s("NRFINESTRA"), f.finestra},
                                            {s("DATAINIZIOCONSEGNEFINESTRA"), inizio.addMonths(f.mese)},
                                            {s("DATAFINECONSEGNAFINESTRE"), inizio.addMonths(f.mese + 1).addDays(-1)},
                                            {s("DESCRIZIONE"), s(f.descrizione)}});
    const char* standard[] = {"Prima quindicina", "Seconda quindicina", "Mese intero"};
    for (int i = 0; i < 3; ++i)
        w.inserisci("PS_FINESTRESTANDARD", {{s("CODICE"), i + 1},
                                            {s("DATAINIZIO"), inizio.addMonths(6).addDays(i == 1 ? 15 : 0)},
                                            {s("DATAFINE"), inizio.addMonths(6).addDays(i == 0 ? 14 : 27)},
                                            {s("DESCRIZIONE"), s(standard[i])}});

    // The season orders of the demo customer: 5521 in two rows of the first
    // window, 5522 parked in the portal, 5523 sent.
    const struct {
        int sessione, numero, scaglione, finestra;
        const char* status;
    } ordini[] = {{9001, 5521, 1, 1, "INVIATO"}, {9002, 5521, 1, 1, "INVIATO"}, {9003, 5522, 1, 2, "PARCHEGGIATO"},
                  {9004, 5523, 2, 1, "INVIATO"}};
    for (const auto& o : ordini)
        w.inserisci("PS_ORDINI", {{s("IDSESSIONE"), o.sessione},
                                  {s("IDUTENTE"), 7},
                                  {s("CODCLI"), s("C0001")},
                                  {s("CODDEST"), s("C0001")},
                                  {s("DATAORAORDINE"), QDateTime(oggi.addDays(-2), QTime(10, o.sessione % 60))},
                                  {s("EMAILUTENTE"), s("agente7@esempio.it")},
                                  {s("TESTOEMAIL"), s("Ordine stagionale dal portale")},
                                  {s("NUMEROORDINE"), o.numero},
                                  {s("STATUS"), s(o.status)},
                                  {s("MARCHIO"), s("BEXONI")},
                                  {s("STAGIONE"), 1},
                                  {s("NRSCAGLIONE"), o.scaglione},
                                  {s("NRFINESTRA"), o.finestra},
                                  {s("AGENTECOMP"), 7},
                                  {s("LUOGOCONTRATTO"), s("Milano")},
                                  {s("DATACONTRATTO"), oggi.addDays(-2)},
                                  {s("LINGUACONTRATTO"), s("IT")}});
    // Two store orders of the portal user 7 parked in the portal.
    for (int i = 0; i < 2; ++i)
        w.inserisci("P_ORDINI", {{s("IDSESSIONE"), w.generatore("P_STOSESSIONGEN")},
                                 {s("IDUTENTE"), 7},
                                 {s("IDAGENTE"), 7},
                                 {s("STATUS"), s("PARCHEGGIATO")},
                                 {s("MAGAZZINO"), 1},
                                 {s("CODDEST"), s("C0001")},
                                 {s("DATAORAORDINE"), QDateTime(oggi.addDays(-1), QTime(15 + i, 0))},
                                 {s("TESTOMAIL"), s("Ordine negozio dal portale")},
                                 {s("NUMEROORDINE"), QStringLiteral("ST%1").arg(701 + i)}});
    tr.commit();
}

} // namespace warfdemo
