/*
 * Writes one open customer order with a plain article and a kit, as a starting point for carrying
 * an order into a note. Only reads run until the kit is known to exist and the customer to have no
 * order on the line, so the early returns leave nothing behind. Then come the customer, the
 * settings, the rows with their order movements, and the order itself last. Its id, number and
 * date are fixed before the rows, because rows and movements refer to the order through them.
 */
#include "demo/RiportoDemo.h"

#include <QDate>
#include <QVariant>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo
{

namespace
{

// Customer and line together are what the load recognises its order by. With either value changed,
// an archive that already holds the order would get a second one.
const QString kCliente = QStringLiteral("C0007");
const QString kLinea = QStringLiteral("ORDC1");

// Writes "1" for a company setting when no company row has that name. An existing row is left
// alone, even when it holds another value.
void impostazione(Scrittura& w, const QString& nome)
{
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                {{QStringLiteral("NOME"), nome}}))
        w.esegui(QStringLiteral(
                     "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                 {{QStringLiteral("NOME"), nome}, {QStringLiteral("TESTO"), QStringLiteral("1")}});
}

} // namespace

void CaricaRiportoDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (!w.riga(QStringLiteral("SELECT 1 FROM DISTINT WHERE CODICEARTICOLO = 'KIT001'"), {})) return;
    // The customer's order on the line is this demo's own: there once.
    if (w.riga(QStringLiteral("SELECT 1 FROM ORDC WHERE LINEA = :LINEA AND CODICECLIENTE = :CLIENTE"),
               {{QStringLiteral("LINEA"), kLinea}, {QStringLiteral("CLIENTE"), kCliente}}))
        return;
    // An existing customer is not updated, so the mode tag in NOTETECNICHE is there only if the
    // customer is created here or already carried it.
    if (!w.riga(QStringLiteral("SELECT 1 FROM CLIENTI WHERE CODICE = :CODICE"), {{QStringLiteral("CODICE"), kCliente}}))
        w.inserisci("CLIENTI", {{QStringLiteral("CODICE"), kCliente},
                                {QStringLiteral("RAGSOC"), QStringLiteral("Boutique Kit Srl")},
                                {QStringLiteral("CITTA"), QStringLiteral("Torino")},
                                {QStringLiteral("CODIVAABITUALE"), QStringLiteral("22")},
                                {QStringLiteral("NOTETECNICHE"),
                                 QStringLiteral("Kit con prezzi ripartiti <TIPO ESPLOSIONE DISTINTA=7>")}});
    impostazione(w, QStringLiteral("AbilitaTagSpecialiDistinte"));
    impostazione(w, QStringLiteral("DisabilitaDistinteOrdini"));

    const QDate oggi = QDate::currentDate();
    // Drawn before anything of the order is written: each row stores it in CODICEDOCUMENTO and
    // each movement in RIFIDDOC, while ORDC itself is inserted last.
    const qint64 id = w.generatore("IDORDCCOUNTER");
    // The line's next number of the year, as the order editor gives it: a
    // number that is no number would stop the line's numbering.
    qint64 ultimo = 0;
    // Only four-digit numbers of the current year count. At equal width the greatest text is also
    // the greatest number, so "0041" leads to "0042". In a year without such orders MAX still
    // returns a row, holding NULL; the isNull test keeps ultimo at 0 and the number becomes
    // "0001".
    if (const auto r = w.riga(QStringLiteral("SELECT MAX(NDOCUMENTO) FROM ORDC WHERE LINEA = :LINEA AND "
                                             "NDOCUMENTO SIMILAR TO '[0-9]{4}' AND DATADOCUMENTO BETWEEN :DAL AND :AL"),
                              {{QStringLiteral("LINEA"), kLinea},
                               {QStringLiteral("DAL"), QDate(oggi.year(), 1, 1)},
                               {QStringLiteral("AL"), QDate(oggi.year(), 12, 31)}});
        r && !(*r)[0].isNull())
        ultimo = (*r)[0].asString().toLongLong();
    const QString numero = QStringLiteral("%1").arg(ultimo + 1, 4, 10, QLatin1Char('0'));
    struct Riga {
        const char* codice;
        const char* descrizione;
        double prezzo;
    } const righe[] = {{"MAGL001", "Maglia girocollo lana", 39.90}, {"KIT001", "Kit regalo maglie e cintura", 99.00}};
    int nriga = 0;
    double totale = 0;
    for (const Riga& r : righe) {
        ++nriga;
        // Gives 39.90 + 99.00 = 138.90 for TOTALEIMPONIBILE. Each row has quantity 1, so price and
        // amount are the same figure; transport and packing are not added in and go to columns of
        // their own.
        totale += r.prezzo;
        w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(r.descrizione)},
                                  {QStringLiteral("QUANTITAINCIFRE"), 1},
                                  {QStringLiteral("PREZZOUNITARIO"), r.prezzo},
                                  {QStringLiteral("IMPORTO"), r.prezzo},
                                  {QStringLiteral("CODIVA"), 22}});
        // Ordered 1, delivered 0, cancelled 0: the whole quantity is still open. The RIF columns
        // must repeat the line, date, number, row and id of the order exactly, as they lead from
        // the movement back to its row.
        w.inserisci("MOVORD", {{QStringLiteral("ID"), w.generatore("IDMOVORDCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QStringLiteral("OC")},
                               {QStringLiteral("DATA"), oggi},
                               {QStringLiteral("CODICECLIENTE"), kCliente},
                               {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                               {QStringLiteral("QUANTITAORDINATA"), 1},
                               {QStringLiteral("QUANTITAEVASA"), 0},
                               {QStringLiteral("QUANTITAANNULLATA"), 0},
                               {QStringLiteral("PREZZO"), r.prezzo},
                               {QStringLiteral("RIFLINEADOC"), kLinea},
                               {QStringLiteral("RIFDATADOC"), oggi},
                               {QStringLiteral("RIFNUMDOC"), numero},
                               {QStringLiteral("RIFNRIGADOC"), nriga},
                               {QStringLiteral("RIFIDDOC"), id},
                               {QStringLiteral("DATAREGISTRAZIONE"), oggi}});
    }
    // Comes after the loop because it needs the finished totale. SERDOC is built from the id, not
    // from the number: id 37 on ORDC1 gives "ORDC100037".
    w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), kLinea},
                         {QStringLiteral("DATADOCUMENTO"), oggi},
                         {QStringLiteral("NDOCUMENTO"), numero},
                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OCL")},
                         {QStringLiteral("CODICECLIENTE"), kCliente},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), 1},
                         {QStringLiteral("SERDOC"), kLinea + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("TOTALEIMPONIBILE"), totale},
                         // Delivered to the shop, not to the customer's
                         // office: a note made from the order takes this
                         // destination, the costs and the notes.
                         {QStringLiteral("RAGSOCDEST"), QStringLiteral("Boutique Kit Srl - Negozio centro")},
                         {QStringLiteral("INDIRIZZODEST"), QStringLiteral("Via Garibaldi 8")},
                         {QStringLiteral("CAPDEST"), QStringLiteral("10122")},
                         {QStringLiteral("CITTADEST"), QStringLiteral("Torino")},
                         {QStringLiteral("PROVINCIADEST"), QStringLiteral("TO")},
                         {QStringLiteral("NAZIONEDEST"), QStringLiteral("IT")},
                         {QStringLiteral("SPESETRASPORTO"), 12.5},
                         {QStringLiteral("SPESEIMBALLO"), 3},
                         {QStringLiteral("NOTE"), QStringLiteral("Consegna entro le 10, citofonare al negozio")}});
    tr.commit();
}

} // namespace warfdemo
