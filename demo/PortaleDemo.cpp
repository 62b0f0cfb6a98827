/*
 * Builds a small portal scenario in one transaction: an article with its units, the order series
 * and settings, a destination, and four sessions with their barcodes. The steps depend on each
 * other: the units exist before one of them is tied to an order, and the sessions then refer to
 * the units by barcode. Each session's generated ID joins its P_ORDINI row to its P_STOINSCAR
 * rows. The article doubles as the marker that stops a second load.
 */
#include "demo/PortaleDemo.h"

#include <QDate>
#include <QDateTime>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Decodes UTF-8 because one session note below has an accented letter, which a Latin-1 conversion
// would garble.
QString s(const char* t) { return QString::fromUtf8(t); }

// Pads to four digits, so 7 gives PRT0007. The units, the committed unit and the session barcodes
// all get their codes here, which keeps them matching.
QString unita(int n) { return QStringLiteral("PRT%1").arg(n, 4, 10, QLatin1Char('0')); }

} // namespace

void CaricaPortaleDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Leaves before the first write. The article goes in with the same commit as everything else,
    // so a failed load leaves no marker and can be run again.
    if (w.riga(s("SELECT 1 FROM ANAMAG WHERE CODICE = 'PORT001'"), {})) return;
    const QDate oggi = QDate::currentDate();

    InserisciArticoloDemo(w, s("PORT001"), QVariant(),
                          {{s("DESCRIZIONE1"), s("Giacca portale")},
                           {s("UDM"), s("PZ")},
                           {s("PREZZOVENDITA"), 89.0},
                           {s("CODIVA"), 22}});
    // The units came in with the demo's first incoming note of DCAR1.
    const auto carico = w.riga(s("SELECT MIN(ID) FROM DDTCAR WHERE LINEA = 'DCAR1'"), {});
    // With no incoming note MIN yields a NULL, not an empty result, hence the second test; the
    // reference then falls back to 1.
    const QVariant ingresso = carico && !(*carico)[0].isNull() ? QVariant((*carico)[0].asInt64()) : QVariant(1);
    for (int n = 1; n <= 12; ++n)
        w.inserisci("ANASERMAG", {{s("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {s("CODICEBARCODE"), unita(n)},
                                  {s("CODICEARTICOLO"), s("PORT001")},
                                  {s("PRESENTE"), 1},
                                  {s("RIFLINEADOCINGRESSO"), s("DCAR1")},
                                  {s("RIFIDDOCINGRESSO"), ingresso},
                                  {s("RIFNRIGADOCINGRESSO"), 1},
                                  {s("DATACREAZIONE"), oggi}});

    // The B series: a customer order line of warehouse 1 with its type.
    if (!w.riga(s("SELECT 1 FROM LINEE WHERE NOME = 'ORDCB'"), {})) {
        w.esegui(s("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('ORDCB', 'ORDC', "
                   "'OCLB', 4, 1)"),
                 {});
        // Inserts one row for each OCL row found, so without that type the new series would get no
        // document type and no error would be raised.
        w.esegui(s("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, ATTIVO) SELECT "
                   "'OCLB', 'ORDCB', 'Ordine cliente linea B', COLLEGATOACLIOFOR, CAUMAG, ATTIVO FROM TIPIDOC WHERE "
                   "TIPODOCUMENTO = 'OCL'"),
                 {});
    }
    // The standard row has no series of origin; the B series' row is that
    // of the orders coming from the B series.
    w.inserisci("LINEEORDINI", {{s("LINEA"), s("ORDC1")}, {s("TIPODOC"), s("OCL")}, {s("MAGAZZINO"), 1}});
    // Here the series of origin is the series itself, so an order coming from ORDCB stays on
    // ORDCB.
    w.inserisci("LINEEORDINI",
                {{s("LINEA"), s("ORDCB")}, {s("TIPODOC"), s("OCLB")}, {s("MAGAZZINO"), 1}, {s("LINEAORIGINE"), s("ORDCB")}});
    // These three settings are written without a user, while CaricaOrdiniWebDemo passes one for
    // its own.
    w.impostazione(s("WEBLINEAORDINI"), s("ORDC1"));
    w.impostazione(s("WEBLINEABORDINI"), s("ORDCB"));
    w.impostazione(s("WEBTIPOBORDINI"), s("OCLB"));

    // The agent's destination of the customer, as the portal lists it.
    w.inserisci("P_DEST", {{s("CODICE"), s("C0001")},
                           {s("CODICEAGE"), s("7")},
                           {s("RAGSOC"), s("Destinazione portale C0001")},
                           {s("INDIRIZZO"), s("Via Roma 1")},
                           {s("CITTA"), s("Milano")},
                           {s("CAP"), s("20100")},
                           {s("PROVINCIA"), s("MI")},
                           {s("NAZIONE"), s("IT")}});

    // PRT0007 is already committed to a customer order of the demo.
    const auto ordine = w.riga(s("SELECT MIN(ID) FROM ORDC"), {});
    // The oldest order by ID, whatever its series; 1 when there are no orders.
    const qint64 impegno = ordine && !(*ordine)[0].isNull() ? (*ordine)[0].asInt64() : 1;
    // Has to come after the units are inserted: run earlier, it would match no row and PRT0007
    // would stay free in the fourth session.
    w.esegui(s("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = :O, RIFNRIGAORDIMPEGNO = 1 WHERE CODICEBARCODE = :B"),
             {{s("O"), impegno}, {s("B"), unita(7)}});

    // A price of 0 means no price and is stored as null; stato goes into STATUS as it is.
    struct Barcode {
        int unita, stato;
        double prezzo;
    };
    const struct {
        const char* note;
        std::vector<Barcode> barcode;
    } sessioni[] = {
        {"Consegna all'ingresso del negozio", {{1, 1, 79.5}, {2, 1, 0}, {3, 0, 0}}},
        {"Ordine settimanale", {{4, 1, 0}, {5, 1, 0}}},
        {"Riassortimento", {{6, 1, 0}}},
        {"Con un barcode già impegnato", {{7, 1, 0}, {8, 1, 0}}},
    };
    int numero = 100;
    for (const auto& sessione : sessioni) {
        const qint64 id = w.generatore("P_STOSESSIONGEN");
        // Reads numero before it is raised, so the four sessions fall at 9:00, 9:10, 9:20 and 9:30
        // of the day before.
        const QDateTime quando(oggi.addDays(-1), QTime(9, 0).addSecs(600 * (numero - 100)));
        // A braced list is evaluated in order, so NUMEROORDINE, which raises numero, must stay
        // ahead of the two fields that reuse it. The first session gets 101, 4601 and WEB-101.
        w.inserisci("P_ORDINI", {{s("IDSESSIONE"), id},
                                 {s("IDUTENTE"), 7},
                                 {s("IDAGENTE"), 7},
                                 {s("STATUS"), s("CONFERMA AGE")},
                                 {s("MAGAZZINO"), 1},
                                 {s("CODDEST"), s("C0001")},
                                 {s("DATAORAORDINE"), quando},
                                 {s("NOTEORDINE"), s(sessione.note)},
                                 {s("NUMEROORDINE"), QString::number(++numero)},
                                 {s("ORDINE_SAP"), QString::number(4500 + numero)},
                                 {s("CODCLIENTE_SAP"), s("C0001")},
                                 {s("DOCUMENTO_SAP"), QStringLiteral("WEB-%1").arg(numero)},
                                 {s("DATADOCUMENTO_SAP"), oggi.addDays(-1)}});
        // One row of quantity 1 for each barcode, with the session's own time, so the rows of a
        // session differ only in ID, barcode, status and price.
        for (const Barcode& b : sessione.barcode)
            w.esegui(s("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, STATUS, "
                       "PREZZOUNITARIO) VALUES (GEN_ID(P_STOINSCAR, 1), :S, :D, :B, 1, :STATO, :PREZZO)"),
                     {{s("S"), id},
                      {s("D"), quando},
                      {s("B"), unita(b.unita)},
                      {s("STATO"), b.stato},
                      {s("PREZZO"), b.prezzo > 0 ? QVariant(b.prezzo) : QVariant()}});
    }
    tr.commit();
}

} // namespace warfdemo
