/*
 * Sets up a chain of two robot actions and an order to start it. A new document type is copied
 * from the virtual-order type, two AZIMO rows describe what follows from it, and an article with
 * free serial units gives the order something to ask for. The order's head is written by a shared
 * helper, whose returned id ties the rows to it. Two checks at the top end the function before the
 * first write.
 */
#include "demo/AzimoDemo.h"

#include <QDate>

#include "demo/OrdiniWebDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

} // namespace

void CaricaAzimoDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The new type marks the chain as present, since both are written in the same transaction.
    if (w.riga(s("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = 'OVIRTA'"), {})) return;
    // Without the series of the web orders there is nothing to build on. Leaving before any write
    // means that the function can be called again once the series exists.
    if (!w.riga(s("SELECT 1 FROM LINEE WHERE NOME = 'ORDVIRT'"), {})) return;
    const QDate oggi = QDate::currentDate();

    // Only code, series and description are new; the other three columns are taken from OVIRT, so
    // the agents' type starts with the same behaviour in them.
    w.esegui(s("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, ATTIVO) SELECT "
               "'OVIRTA', 'ORDVIRT', 'Ordine virtuale con acquisto', COLLEGATOACLIOFOR, CAUMAG, ATTIVO FROM TIPIDOC "
               "WHERE TIPODOCUMENTO = 'OVIRT'"),
             {});
    // First link of the chain: it names its supplier outright in CODFORDEST, F0001.
    w.inserisci("AZIMO", {{s("ID"), 1},
                          {s("NR"), 1},
                          {s("TIPODOCUMENTOORIG"), s("OVIRTA")},
                          {s("TIPODOCUMENTODEST"), s("OFO")},
                          {s("DESCRIZIONE"), s("Ordine al fornitore con i seriali")},
                          {s("TIPOAZIONE"), s("FASHION-ORDCVIRT-ORDF-CREASERORDF")},
                          {s("SOGGETTODEST"), s("FORDESTSPECIFICATO")},
                          {s("CODFORDEST"), s("F0001")},
                          {s("TIPOATTIVAZIONE"), s("ATTIVASUIMPMAGVIRT")},
                          {s("DISABILITA"), 0}});
    // Second link: it is started by the preceding action and takes the supplier from the origin,
    // so it has no CODFORDEST. TIPODOCUMENTOORIG is still OVIRTA, the type that begins the chain,
    // and not OFO.
    w.inserisci("AZIMO", {{s("ID"), 2},
                          {s("NR"), 2},
                          {s("TIPODOCUMENTOORIG"), s("OVIRTA")},
                          {s("TIPODOCUMENTODEST"), s("DDTA")},
                          {s("DESCRIZIONE"), s("Carico della merce del fornitore")},
                          {s("TIPOAZIONE"), s("FASHION-ORDF-DDTCAR-RIPSER")},
                          {s("SOGGETTODEST"), s("FORORIG")},
                          {s("TIPOATTIVAZIONE"), s("ATTIVADAAZIONEPREC")},
                          {s("DISABILITA"), 0}});

    // Serial composition: group, season, model, variant, producer, size, number.
    InserisciArticoloDemo(w, s("ROBO01"), s("048"),
                          {{s("DESCRIZIONE1"), s("Giacca robot")},
                           {s("UDM"), s("PZ")},
                           {s("PREZZOVENDITA"), 120.0},
                           {s("CODIVA"), 22},
                           {s("CLASSIFICAZIONE1"), s("UO")},
                           {s("CLASSIFICAZIONE2"), s("R1")},
                           {s("CLASSIFICAZIONE3"), s("GIAC")},
                           {s("CLASSIFICAZIONE4"), s("ROBO")}});
    // Four units against the three pieces ordered below, so one is left over. Code and size must
    // be those of the article just written.
    UnitaLibereDemo(w, s("RBT"), 1, 4, s("ROBO01"), s("048"), oggi);

    // The total is given by hand and must agree with the rows: 2 x 120 + 1 x 120 = 360.
    const qint64 id = OrdineVirtualeDemo(w, s("OVIRTA"), s("0002"), s("Ordine dell'agente da acquistare"), 360.0, oggi);
    const struct {
        const char* codice;
        double quantita;
        const char* descrizione;
    } righe[] = {{"ROBO01", 2, "Giacca robot"}, {nullptr, 0, "Consegna entro fine mese"}, {"ROBO01", 1, "Giacca robot"}};
    int nriga = 0;
    for (const auto& r : righe) {
        ParametriSql v{{s("CODICEDOCUMENTO"), id}, {s("NRIGA"), ++nriga}, {s("DESCRIZIONE"), s(r.descrizione)}};
        // A row without a code is a pure description: it takes number 2 between the two articles
        // but has no quantity, price or VAT code. The article rows come to 240 and 120.
        if (r.codice) {
            v.push_back({s("CODICEARTICOLO"), s(r.codice)});
            v.push_back({s("ESTENSIONECODICE"), s("048")});
            v.push_back({s("UDM"), s("PZ")});
            v.push_back({s("QUANTITAINCIFRE"), r.quantita});
            v.push_back({s("PREZZOUNITARIO"), 120.0});
            v.push_back({s("IMPORTO"), r.quantita * 120.0});
            v.push_back({s("CODIVA"), 22});
        }
        w.inserisci("RIGHEORDC", v);
    }
    tr.commit();
}

} // namespace warfdemo
