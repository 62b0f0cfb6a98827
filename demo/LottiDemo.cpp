/*
 * Writes two articles with their stock records, one incoming note for each, and the bill of
 * materials that makes the second a component of the first. All of it hangs on a single check: if
 * the finished article exists, nothing is written. The notes' rows carry the lot in SERIALE, and
 * the bill joins the two articles, which gives the link from the jacket's lot to the cloth's.
 */
#include "demo/LottiDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// `numero` is the number of the incoming note and `lotto` the lot on its row. The purchase price
// is set a little off the average one, 95 against 92.5 and 30 against 29. The order in the array
// below counts: the first entry is the finished article, used for the check and as head of the
// bill, and the second is its component.
struct ArticoloLotto {
    const char *codice, *descrizione;
    double prezzoVendita, prezzoAcquisto, prezzoMedio;
    const char *numero, *lotto;
};

// The finished jacket and the cloth it is made of.
const ArticoloLotto kArticoli[] = {
    {"LOTFIN", "Giacca a lotti", 180, 95, 92.5, "9201", "LF-2024-01"},
    {"LOTCOMP", "Tessuto giacca a lotti", 0, 30, 29, "9202", "LC-2024-07"},
};

} // namespace

void CaricaLottiDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Leaves before the first insert, so there is nothing to commit. A missing component, note or
    // bill is not put back while the finished article is there.
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE = :CODICE"),
               {{QStringLiteral("CODICE"), QString::fromLatin1(kArticoli[0].codice)}}))
        return;
    const QDate oggi = QDate::currentDate();
    const auto apertura = w.riga(QStringLiteral("SELECT MAX(IDAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = 1"), {});
    // MAX returns a row even when warehouse 1 has no opening, but its value is NULL; the ID then
    // falls back to 0.
    const qint64 idApertura = apertura && !(*apertura)[0].isNull() ? (*apertura)[0].asInt64() : 0;
    for (const ArticoloLotto& a : kArticoli) {
        const QString codice = QString::fromLatin1(a.codice);
        // ANAMAG and ANAMAG2 share this ID, while PROGMAG takes one from its own generator.
        const qint64 idArticolo = w.generatore("IDANAMAGCOUNTER");
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), idArticolo},
                               {QStringLiteral("CODICE"), codice},
                               {QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(a.descrizione)},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("PREZZOVENDITA"), a.prezzoVendita}});
        w.inserisci("ANAMAG2", {{QStringLiteral("ID"), idArticolo}, {QStringLiteral("CODICE"), codice}});
        // The stock starts at 0 because the notes have not been moved.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 1},
                                {QStringLiteral("IDAPERTURA"), idApertura},
                                {QStringLiteral("CODICE"), codice},
                                {QStringLiteral("ESTENSIONE"), QVariant()},
                                {QStringLiteral("QUANTITAPRESENTE"), 0},
                                {QStringLiteral("GIACENZAINIZIALE"), 0},
                                {QStringLiteral("PREZZOMEDIO"), a.prezzoMedio}});

        // The note comes first because its row needs the returned ID. With a quantity of 1 the
        // row's amount equals the purchase price passed here: 95 for the jacket, 30 for the cloth.
        const qint64 id = InserisciNotaCaricoDemo(w, QString::fromLatin1(a.numero), oggi, a.prezzoAcquisto);
        w.inserisci("RIGHEDDTCAR", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                    {QStringLiteral("NRIGA"), 1},
                                    {QStringLiteral("CODICEARTICOLO"), codice},
                                    {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(a.descrizione)},
                                    {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                    {QStringLiteral("QUANTITAINCIFRE"), 1},
                                    {QStringLiteral("PREZZOUNITARIO"), a.prezzoAcquisto},
                                    {QStringLiteral("SCONTO"), 0},
                                    {QStringLiteral("IMPORTO"), a.prezzoAcquisto},
                                    {QStringLiteral("CODIVA"), 22},
                                    {QStringLiteral("SERIALE"), QString::fromLatin1(a.lotto)}});
    }
    // The cloth serves every extension of the jacket.
    w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(kArticoli[0].codice)},
                            {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("0")},
                            {QStringLiteral("NRIGA"), 1},
                            {QStringLiteral("CODICECOMPONENTE"), QString::fromLatin1(kArticoli[1].codice)},
                            {QStringLiteral("QUANTITACOMPONENTE"), 1.5},
                            {QStringLiteral("UDM"), QStringLiteral("MT")},
                            {QStringLiteral("DESCRIZIONECOMPONENTE"), QString::fromLatin1(kArticoli[1].descrizione)}});
    // Articles, notes and bill are committed together, so the check on the finished article can
    // stand for all of them.
    tr.commit();
}

} // namespace warfdemo
