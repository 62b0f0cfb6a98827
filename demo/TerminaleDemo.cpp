/*
 * Gives warehouse 1 a small, consistent set of stock and orders around today's date. Two updates
 * of lines and document types run on every call; the rest is written only while article STAR-1234
 * is missing and warehouse 1 exists. The latest opening is read first, since its id and date go
 * into the progressives and limit the load dates. Each article then gets its record, its movements
 * and a progressive computed from the same figures, and the orders come last. The totals ordered
 * in the progressives are constants that must match the order rows.
 */
#include "demo/TerminaleDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

// The three tables in the body drive the work: settings, articles and orders. To add an article,
// extend its table; the movements and the progressive follow from the row, except for the ordered
// quantities, which are set by code.
void CaricaTerminaleDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    // The supplier-order types read by the terminal's summary carry the
    // supplier-order causal, as the customer-order ones carry theirs.
    w.esegui(QStringLiteral("UPDATE TIPIDOC T SET T.CAUMAG = 'OF' WHERE COALESCE(T.CAUMAG, '') = '' AND EXISTS (SELECT 1 "
                            "FROM LINEE L WHERE L.NOME = T.LINEA AND L.TIPO = 'ORDF') AND EXISTS (SELECT 1 FROM CAUORD C "
                            "WHERE C.CODICE = 'OF')"),
             {});
    // The fast note carries the committed orders of line ORDC1 into notes of
    // line DDT1 (the demo's order ORDC100003 of C0002 to try it).
    w.esegui(QStringLiteral("UPDATE LINEE SET LINEADESTINAZIONE = 'DDT1' WHERE NOME = 'ORDC1' AND "
                            "COALESCE(LINEADESTINAZIONE, '') = '' AND EXISTS (SELECT 1 FROM LINEE D WHERE D.NOME = 'DDT1' "
                            "AND COALESCE(D.TIPODOCDEF, '') <> '')"),
             {});
    // STAR-1234 is one of the articles inserted below in the same transaction, so finding it means
    // the set was already written. Without this check a second run would insert the movements and
    // orders again.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'STAR-1234'"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM MAGAZZINI WHERE CODICE = 1"), {})) {
        // The two updates above have already run and must be kept, so this exit commits too.
        tr.commit();
        return;
    }
    // Sorting by date descending and taking the first row gives the warehouse's most recent
    // opening, whatever its id.
    const auto ape = w.riga(QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 1 "
                                           "ORDER BY DATAAPERTURA DESC"),
                            {});
    // A warehouse without any opening still gets its progressives, with opening id 0 and the date
    // 01/01/2025.
    const int apertura = ape ? int((*ape)[0].asInt64()) : 0;
    const QDate dataApertura = ape ? (*ape)[1].asDate() : QDate(2025, 1, 1);
    // Sales, adjustments and orders are dated back from today, so the data looks recent on the day
    // it is loaded. It does not move on afterwards.
    const QDate oggi = QDate::currentDate();
    const QString rettifiche = QStringLiteral("Rettifiche inventario 2025");

    // The causals RN and RP and the title here are the ones given to the adjustment movements
    // below. Change them together, or the settings no longer point at those movements.
    const std::pair<const char*, const char*> impostazioni[] = {
        {"CauInvDec", "RN"},
        {"CauInvInc", "RP"},
        {"TitoloOperazioniDec", "Rettifiche inventario 2025"},
        {"TitoloOperazioniInc", "Rettifiche inventario 2025"},
        {"UltimaVendita_AbilitaTerm", "1"},
        {"UltimaVendita_Causali", "SV"},
        {"UltimaVendita_MesiSoglia", "6"},
    };
    // Only the row without a user is looked for, and a value already there is kept. A user's own
    // row does not stop the general one from being added.
    for (const auto& [nome, valore] : impostazioni)
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                    {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                     {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromUtf8(valore)}});

    // Purchases, sales and earlier adjustments of each article; the
    // progressive holds what they leave.
    const struct {
        // A null extension or note is stored as null. Codes go through fromLatin1, so keep these
        // strings within Latin-1.
        const char *codice, *estensione, *descrizione, *note, *ubicazione;
        // The quantities must leave a stock that makes sense, as they feed both the movements and
        // the progressive. A quantity of 0 means no movement of that kind.
        double caricata, venduta, rettificaPiu, rettificaMeno, prezzo;
        // How many months before today the sale falls. The values 1 and 8 lie on either side of
        // the 6 stored in UltimaVendita_MesiSoglia. Articles with nothing sold have 0, which then
        // only serves to place the load.
        int mesiVendita;
    } articoli[] = {
        {"8001234567890", nullptr, "Maglione lana girocollo", "Collo alto\r\n*QCF: 6", "T-01", 7, 1, 1, 0, 21.40, 1},
        {"80012345678901", nullptr, "Sciarpa cachemire 14 car.", nullptr, "T-01", 2, 2, 0, 0, 35.00, 8},
        {"ABC", "12", "Guanti pelle taglia 12", "*QCF: 2 paia", "T-02", 5, 0, 0, 1, 12.00, 0},
        {"STAR-1234", nullptr, "Cappello catalogo STAR", nullptr, "T-03", 3, 0, 0, 0, 9.90, 0},
        {"STAR-1234-B", nullptr, "Cappello catalogo STAR blu", nullptr, "T-03", 0, 0, 0, 0, 9.90, 0},
    };
    for (const auto& a : articoli) {
        const QString codice = QString::fromLatin1(a.codice);
        const QVariant est = a.estensione ? QVariant(QString::fromLatin1(a.estensione)) : QVariant();
        // The selling price is twice the net purchase price, so 21.40 gives 42.80. The creation
        // date is that of the opening, which is never later than the load below.
        InserisciArticoloDemo(w, codice, est, {{QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(a.descrizione)},
                                               {QStringLiteral("NOTE"), a.note ? QVariant(QString::fromLatin1(a.note)) : QVariant()},
                                               {QStringLiteral("TIPOARTICOLO"), QStringLiteral("F")},
                                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                               {QStringLiteral("CODIVA"), QStringLiteral("22")},
                                               {QStringLiteral("PREZZOACQUISTONETTO"), a.prezzo},
                                               {QStringLiteral("PREZZOVENDITA"), a.prezzo * 2},
                                               {QStringLiteral("STATUS"), 0},
                                               {QStringLiteral("DATACREAZIONE"), dataApertura}});
        // Drops zero quantities, so the calls below can list all four kinds of movement for every
        // article. STAR-1234-B, all zeros, ends up with a progressive and no movements.
        const auto movimento = [&](const char* causale, const QDate& data, double q, const QString& nome) {
            if (q <= 0) return;
            w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                                   {QStringLiteral("MAGAZZINO"), 1},
                                   {QStringLiteral("CAUSALE"), QString::fromLatin1(causale)},
                                   {QStringLiteral("DATA"), data},
                                   {QStringLiteral("NOMEOPERAZIONE"), nome},
                                   {QStringLiteral("CODICEARTICOLO"), codice},
                                   {QStringLiteral("ESTENSIONECODICEART"), est},
                                   {QStringLiteral("QUANTITA"), q},
                                   {QStringLiteral("PREZZO"), a.prezzo},
                                   {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                                   {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                                   {QStringLiteral("DATAREGISTRAZIONE"), data}});
        };
        const QDate vendita = oggi.addMonths(-a.mesiVendita);
        // The load is placed ten days before the sale, but not before the opening: with an opening
        // of 01/01/2025 and a sale on 05/01/2025, 26/12/2024 becomes 01/01/2025.
        const QDate carico = std::max(dataApertura, vendita.addDays(-10));
        movimento("CA", carico, a.caricata, QStringLiteral("Carico fornitore"));
        movimento("SV", vendita, a.venduta, QStringLiteral("Vendita al banco"));
        movimento("RP", oggi.addDays(-3), a.rettificaPiu, rettifiche);
        movimento("RN", oggi.addDays(-3), a.rettificaMeno, rettifiche);
        // Same figures and signs as the four movements: the first article gives 7 - 1 + 1 - 0 = 7,
        // the scarf 2 - 2 = 0, the gloves 5 - 0 - 1 = 4. Keep the formula and the movements
        // together, or the stock no longer matches its history.
        const double presente = a.caricata - a.venduta + a.rettificaPiu - a.rettificaMeno;
        // Only the first article is on order. The 3 is the sum of the customer orders in the table
        // below (2 + 1) and the 10 is its supplier order, all unfulfilled; any change there has to
        // be repeated here.
        const double ordCli = codice == QLatin1String("8001234567890") ? 3 : 0;
        const double ordFor = codice == QLatin1String("8001234567890") ? 10 : 0;
        // The upward adjustment goes under other loads and the downward one under other unloads,
        // apart from purchases and sales, so the present quantity can be rebuilt from the four
        // totals.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 1},
                                {QStringLiteral("IDAPERTURA"), apertura},
                                {QStringLiteral("CODICE"), codice},
                                {QStringLiteral("ESTENSIONE"), est},
                                {QStringLiteral("QUANTITAPRESENTE"), presente},
                                {QStringLiteral("GIACENZAINIZIALE"), 0},
                                {QStringLiteral("PREZZOMEDIOINIZIALE"), 0},
                                {QStringLiteral("DATAAPERTURA"), dataApertura},
                                {QStringLiteral("PREZZOMEDIO"), a.prezzo},
                                {QStringLiteral("STATUSNEGATIVITA"), 0},
                                {QStringLiteral("ORDINICLI"), ordCli},
                                {QStringLiteral("ORDINIFOR"), ordFor},
                                {QStringLiteral("QACQUISTATA"), a.caricata},
                                {QStringLiteral("QVENDUTA"), a.venduta},
                                {QStringLiteral("QALTRICARICHI"), a.rettificaPiu},
                                {QStringLiteral("QALTRISCARICHI"), a.rettificaMeno},
                                {QStringLiteral("UBICAZIONE"), QString::fromLatin1(a.ubicazione)}});
    }

    // A supplier-order line for the terminal's summary, when the archive
    // has none.
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE TIPO = 'ORDF'"), {})) {
        // Line and document type refer to each other: TIPODOCDEF names the type OFT, and the
        // type's LINEA names ORDF1. Change both sides together.
        w.inserisci("LINEE", {{QStringLiteral("NOME"), QStringLiteral("ORDF1")},
                              {QStringLiteral("TIPO"), QStringLiteral("ORDF")},
                              {QStringLiteral("TIPODOCDEF"), QStringLiteral("OFT")},
                              {QStringLiteral("NCIFRENUMDOC"), 4},
                              {QStringLiteral("MAGAZZINOCOLLEGATO"), 1}});
        // The causal is set right here, because the update that fills missing ones has already run
        // by this point.
        w.inserisci("TIPIDOC", {{QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OFT")},
                                {QStringLiteral("LINEA"), QStringLiteral("ORDF1")},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Ordine a fornitore")},
                                {QStringLiteral("COLLEGATOACLIOFOR"), QStringLiteral("F")},
                                {QStringLiteral("ATTIVO"), QStringLiteral("1")},
                                {QStringLiteral("CAUMAG"), QStringLiteral("OF")}});
    }
    // Each row has either a customer or a supplier, and the other stays null. The days are
    // negative, that is before today.
    const struct {
        const char *causale, *numero, *cliente, *fornitore;
        int giorni;
        double ordinata, evasa;
    } ordini[] = {
        {"OC", "0125", "C0001", nullptr, -12, 2, 0},
        {"OC", "0131", "C0002", nullptr, -5, 1, 0},
        {"OF", "0042", nullptr, "F0001", -20, 10, 0},
    };
    for (const auto& o : ordini) {
        const QDate data = oggi.addDays(o.giorni);
        // Every order is for article 8001234567890, the one whose progressive carries the ordered
        // quantities. The number appears both in the operation's name and in RIFNUMDOC, and the
        // date also serves as the document's date.
        w.inserisci("MOVORD", {{QStringLiteral("ID"), w.generatore("IDMOVORDCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QString::fromLatin1(o.causale)},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Ordine n. %1").arg(QLatin1String(o.numero))},
                               {QStringLiteral("CODICECLIENTE"), o.cliente ? QVariant(QString::fromLatin1(o.cliente)) : QVariant()},
                               {QStringLiteral("CODICEFORNITORE"), o.fornitore ? QVariant(QString::fromLatin1(o.fornitore)) : QVariant()},
                               {QStringLiteral("CODICEARTICOLO"), QStringLiteral("8001234567890")},
                               {QStringLiteral("QUANTITAORDINATA"), o.ordinata},
                               {QStringLiteral("QUANTITAEVASA"), o.evasa},
                               {QStringLiteral("QUANTITAANNULLATA"), 0},
                               {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                               {QStringLiteral("RIFDATADOC"), data},
                               {QStringLiteral("RIFNUMDOC"), QString::fromLatin1(o.numero)}});
    }
    // Articles, progressives and orders become visible together, so the STAR-1234 check can stand
    // for all of them.
    tr.commit();
}

} // namespace warfdemo
