/*
 * Loads the web-order demo through one Scrittura bound to one transaction, so its rows are
 * committed together or not at all. CaricaOrdiniWebDemo checks two preconditions, then writes the
 * users' settings, the series ORDVIRT with its document type, the agent, the units and last an
 * order with its rows. The two helpers write through the caller's Scrittura and never commit, so
 * another loader can call them inside its own transaction.
 */
#include "demo/OrdiniWebDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

} // namespace

void UnitaLibereDemo(Scrittura& w, const QString& prefisso, int da, int a, const QString& articolo,
                     const QVariant& estensione, const QDate& data)
{
    // MIN over no rows still returns one row, holding NULL, so both a missing row and a null value
    // are tested; in either case the document ID falls back to 1.
    const auto carico = w.riga(s("SELECT MIN(ID) FROM DDTCAR WHERE LINEA = 'DCAR1'"), {});
    const QVariant ingresso = carico && !(*carico)[0].isNull() ? QVariant((*carico)[0].asInt64()) : QVariant(1);
    // Both ends are included: 13 to 18 gives six units, and a start above the end gives none.
    // Numbers beyond 9999 come out longer, not cut.
    for (int n = da; n <= a; ++n)
        w.inserisci("ANASERMAG", {{s("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {s("CODICEBARCODE"), prefisso + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))},
                                  {s("CODICEARTICOLO"), articolo},
                                  {s("ESTENSIONECODICE"), estensione},
                                  {s("PRESENTE"), 1},
                                  {s("IMPEGNATOSIMULA"), 0},
                                  {s("RIFLINEADOCINGRESSO"), s("DCAR1")},
                                  {s("RIFIDDOCINGRESSO"), ingresso},
                                  {s("RIFNRIGADOCINGRESSO"), 1},
                                  {s("DATACREAZIONE"), data}});
}

qint64 OrdineVirtualeDemo(Scrittura& w, const QString& tipo, const QString& numero, const QString& note, double totale,
                          const QDate& data)
{
    // The ID is drawn first because it goes into ID, into SERDOC (42 gives ORDVIRT00042) and back
    // to the caller, who needs it for the order's rows. The total is stored as given, so the
    // caller must keep it equal to their sum.
    const qint64 id = w.generatore("IDORDCCOUNTER");
    w.inserisci("ORDC", {{s("ID"), id},
                         {s("LINEA"), s("ORDVIRT")},
                         {s("TIPODOCUMENTO"), tipo},
                         {s("NDOCUMENTO"), numero},
                         {s("DATADOCUMENTO"), data},
                         {s("CODICECLIENTE"), s("C0001")},
                         {s("AGENTE"), s("7")},
                         {s("NOTE"), note},
                         {s("FATTURATO"), 0},
                         {s("STAMPATO"), s("0")},
                         {s("SCARICATO"), 0},
                         {s("TOTALEIMPONIBILE"), totale},
                         {s("SERDOC"), QStringLiteral("ORDVIRT%1").arg(id, 5, 10, QLatin1Char('0'))}});
    return id;
}

void CaricaOrdiniWebDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The series is the marker of an earlier load. It is written in the same transaction as the
    // rest, so a failed load cannot leave it behind.
    if (w.riga(s("SELECT 1 FROM LINEE WHERE NOME = 'ORDVIRT'"), {})) return;
    // Without the article nothing is written, not even the marker, so a later run can still do the
    // load.
    if (!w.riga(s("SELECT 1 FROM ANAMAG WHERE CODICE = 'PORT001'"), {})) return;
    const QDate oggi = QDate::currentDate();

    for (int utente : {1, 3}) {
        w.impostazione(s("WEBLINEAORDINI"), s("ORDC1"), utente);
        w.impostazione(s("WEBTIPOORDINI"), s("OCL"), utente);
        w.impostazione(s("WEBINTERVALLOORDINI"), s("1"), utente);
        w.impostazione(s("WEBMODOORDINI"), s("3"), utente);
        w.impostazione(s("WEBPORTQOLTABCLIENTI"), s("1"), utente);
        w.impostazione(s("SIMULASTOREAGENTERIBALTA"), s("1"), utente);
    }

    // TIPOORDINE 1: the order window's "Imp. Mag." opens the quick simulation.
    w.esegui(s("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO, TIPOORDINE) VALUES "
               "('ORDVIRT', 'ORDC', 'OVIRT', 4, 1, '1')"),
             {});
    // Takes the remaining columns from the OCL type; with no OCL row it inserts nothing and raises
    // no error.
    w.esegui(s("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, ATTIVO) SELECT "
               "'OVIRT', 'ORDVIRT', 'Ordine virtuale agenti', COLLEGATOACLIOFOR, CAUMAG, ATTIVO FROM TIPIDOC WHERE "
               "TIPODOCUMENTO = 'OCL'"),
             {});
    w.inserisci("LINEEORDINI",
                {{s("LINEA"), s("ORDC1")}, {s("TIPODOC"), s("OCL")}, {s("MAGAZZINO"), 1}, {s("LINEAORIGINE"), s("ORDVIRT")}});
    if (!w.riga(s("SELECT 1 FROM AGENTI WHERE CODICE = '7'"), {}))
        w.inserisci("AGENTI", {{s("CODICE"), s("7")}, {s("DESCRIZIONE"), s("Agente portale")}, {s("USERNAME"), s("agente7")}});

    // Starts at 13 because CaricaPortaleDemo already uses the numbers 1 to 12.
    UnitaLibereDemo(w, s("PRT"), 13, 18, s("PORT001"), QVariant(), oggi);

    // 328.7 is the sum of the three rows below, 160.2 + 89 + 79.5, and must change with them.
    const qint64 id = OrdineVirtualeDemo(w, s("OVIRT"), s("0001"), s("Ordine dell'agente in fiera"), 328.7, oggi);
    const struct {
        double quantita, prezzo, sconto;
    } righe[] = {{2, 89, 10}, {1, 89, 0}, {1, 79.5, 0}};
    int nriga = 0;
    for (const auto& r : righe) {
        // The discount is a percentage: the first row gives 2 * 89 * 90 / 100 = 160.2.
        const double importo = r.quantita * r.prezzo * (100 - r.sconto) / 100;
        w.inserisci("RIGHEORDC", {{s("CODICEDOCUMENTO"), id},
                                  {s("NRIGA"), ++nriga},
                                  {s("CODICEARTICOLO"), s("PORT001")},
                                  {s("DESCRIZIONE"), s("Giacca portale")},
                                  {s("UDM"), s("PZ")},
                                  {s("QUANTITAINCIFRE"), r.quantita},
                                  {s("PREZZOUNITARIO"), r.prezzo},
                                  {s("SCONTO"), r.sconto > 0 ? QVariant(r.sconto) : QVariant()},
                                  {s("IMPORTO"), importo},
                                  {s("CODIVA"), 22}});
    }
    tr.commit();
}

} // namespace warfdemo
