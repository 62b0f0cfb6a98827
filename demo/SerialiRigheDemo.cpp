/*
 * Prepares the demo archive for the serial commands on document rows: first a generator, two
 * settings and the warehouse of line DDT1, then a jacket in two sizes with its serial units, two
 * portal sessions and an order waiting for those units. The first steps each look for their own
 * result and add only what is missing, while the jacket data hangs on one check, the customer
 * reference of its order. CaricaSerialiRigheDemo() opens the single transaction, runs the steps
 * and commits, also when caricaSerialiLiberi() has returned early.
 */
#include "demo/SerialiRigheDemo.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <utility>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// A down jacket whose code carries its classifications (1 at 1-2, 3 at
// 8-11, 4 at 12-15), in the sizes 046 and 048, with serial units in stock
// in warehouse 1 (come in on "DCAR1"), and an order of the line "ORDC2"
// with rows to serve: "ASSOCIA BARCODE" gives them their units. One unit
// is held by an authorised portal session, one by a session parked
// yesterday (free again).
const QString kGiubbotto = QStringLiteral("GBPIUMA04200001");
// Written into NUMEROORDINECLI of the order and looked up again on the next run. With another
// text, an archive that already has the jackets would be given their stock, movements and order a
// second time.
const QString kRiferimentoSeriali = QStringLiteral("DEMO SERIALI");

// Barcode of unit n, with the number padded to seven digits: size "046" and n = 1 give
// GB0104200001A0460000001. The parts 0420 and 0001 repeat characters 8-11 and 12-15 of kGiubbotto,
// so the two must be changed together.
QString unitaGiubbotto(const char* taglia, int n)
{
    return QStringLiteral("GB010420") + QStringLiteral("0001A") + QString::fromLatin1(taglia) +
           QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
}

// Writes through the caller's Scrittura and leaves the commit to the caller. Both early returns
// come before the first insert, so the jacket data is never left half written by them.
void caricaSerialiLiberi(Scrittura& w)
{
    if (w.riga(QStringLiteral("SELECT 1 FROM ORDC WHERE NUMEROORDINECLI = :RIF"), {{QStringLiteral("RIF"), kRiferimentoSeriali}}))
        return;
    // Stock, movements and sessions below are written for warehouse 1, with DCAR1 as the units'
    // incoming line and ORDC2 as the order's line. If either line is missing or tied to another
    // warehouse, order and units would not belong together, so nothing is added.
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC2' AND MAGAZZINOCOLLEGATO = 1"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'DCAR1' AND MAGAZZINOCOLLEGATO = 1"), {}))
        return;
    const QDate oggi = QDate::currentDate();
    // Size and number of units. The count feeds the stock row, the opening movement and the number
    // of register rows, which is what keeps them in agreement: 5 and 3, eight units in all.
    const std::pair<const char*, int> taglie[] = {{"046", 5}, {"048", 3}};
    for (const auto& [taglia, unita] : taglie) {
        const QString est = QString::fromLatin1(taglia);
        // An article already there is kept as it is. The stock row, movement and units that follow
        // have no such check; the order lookup at the top is what keeps them from being doubled.
        if (!w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C AND ESTENSIONE = :E"),
                    {{QStringLiteral("C"), kGiubbotto}, {QStringLiteral("E"), est}}))
            InserisciArticoloDemo(w, kGiubbotto, est,
                                  {{QStringLiteral("DESCRIZIONE1"), QStringLiteral("Giubbotto piumino")},
                                   {QStringLiteral("TIPOARTICOLO"), QStringLiteral("F")},
                                   {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                   {QStringLiteral("CODIVA"), 22},
                                   {QStringLiteral("PREZZOACQUISTONETTO"), 60.0},
                                   {QStringLiteral("PREZZOVENDITA"), 149.0},
                                   {QStringLiteral("CLASSIFICAZIONE1"), QStringLiteral("GB")},
                                   {QStringLiteral("STATUS"), 0},
                                   {QStringLiteral("DATACREAZIONE"), oggi}});
        // The units count as opening stock and not as purchases, so GIACENZAINIZIALE equals
        // QUANTITAPRESENTE and QACQUISTATA stays 0.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 1},
                                {QStringLiteral("IDAPERTURA"), 1},
                                {QStringLiteral("CODICE"), kGiubbotto},
                                {QStringLiteral("ESTENSIONE"), est},
                                {QStringLiteral("QUANTITAPRESENTE"), unita},
                                {QStringLiteral("GIACENZAINIZIALE"), unita},
                                {QStringLiteral("QACQUISTATA"), 0}});
        // The stock agrees with the movements: an opening movement of the units.
        const auto apertura = w.riga(QStringLiteral("SELECT DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 1 AND "
                                                    "IDAPERTURA = 1"),
                                     {});
        // The movement takes the date of opening 1, the one the stock row names. If that opening
        // is missing or its date is null, today is used; the row is tested before its column is
        // read.
        const QDate data = apertura && !(*apertura)[0].isNull() ? (*apertura)[0].asDate() : oggi;
        w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QStringLiteral("GI")},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Giacenza iniziale")},
                               {QStringLiteral("CODICEARTICOLO"), kGiubbotto},
                               {QStringLiteral("ESTENSIONECODICEART"), est},
                               {QStringLiteral("QUANTITA"), unita},
                               {QStringLiteral("PREZZO"), 60.0},
                               {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                               {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                               {QStringLiteral("DATAREGISTRAZIONE"), data}});
        // One register row per piece, numbered from 1 in each size. The size inside the barcode
        // keeps unit 1 of 046 apart from unit 1 of 048.
        for (int n = 1; n <= unita; ++n)
            w.inserisci("ANASERMAG", {{QStringLiteral("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {QStringLiteral("CODICEBARCODE"), unitaGiubbotto(taglia, n)},
                                      {QStringLiteral("CODICEARTICOLO"), kGiubbotto},
                                      {QStringLiteral("ESTENSIONECODICE"), est},
                                      {QStringLiteral("PRESENTE"), 1},
                                      {QStringLiteral("RIFLINEADOCINGRESSO"), QStringLiteral("DCAR1")},
                                      {QStringLiteral("DATACREAZIONE"), oggi}});
    }
    // The portal sessions of other orders: unit 1 of size 046 held, unit 2
    // let go by a session parked yesterday.
    const std::pair<const char*, int> sessioni[] = {{"AUTORIZZATO", 1}, {"PARCHEGGIATO", 2}};
    // With unit 1 held, size 046 still has units 2 to 5 for the two rows of the order. Holding
    // more than three of the five would leave the order short.
    for (const auto& [stato, n] : sessioni) {
        const qint64 s = w.generatore("P_STOSESSIONGEN");
        w.inserisci("P_ORDINI", {{QStringLiteral("IDSESSIONE"), s},
                                 {QStringLiteral("IDUTENTE"), 7},
                                 {QStringLiteral("STATUS"), QString::fromLatin1(stato)},
                                 {QStringLiteral("MAGAZZINO"), 1},
                                 {QStringLiteral("DATAORAORDINE"), QDateTime(oggi.addDays(-1), QTime(10, 0))}});
        // The row takes its own ID inside the statement through GEN_ID. :S has to be the session
        // just written, because the state that tells a held unit from a released one is in
        // P_ORDINI; STATUS here is 1 for both.
        w.esegui(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, DATAORA, CODICEBARCODE, QUANTITA, "
                                "STATUS) VALUES (GEN_ID(P_STOINSCAR, 1), :S, :D, :B, 1, 1)"),
                 {{QStringLiteral("S"), s},
                  {QStringLiteral("D"), QDateTime(oggi.addDays(-1), QTime(10, 0))},
                  {QStringLiteral("B"), unitaGiubbotto("046", n)}});
    }
    // The order: two jackets of size 046, one of 048, a delivery note.
    const qint64 id = w.generatore("IDORDCCOUNTER");
    // Document numbers are text, so they are read as a list and compared by value below; in text
    // order "9" would come after "10".
    const QStringList numeri =
        w.colonna(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE LINEA = 'ORDC2' AND NDOCUMENTO IS NOT NULL"), {});
    int massimo = 0;
    // toInt() returns 0 for a text that is not a whole number, so such numbers drop out. From
    // "0007", "0012" and "A3" the maximum is 12 and the order becomes "0013"; with no orders it is
    // "0001".
    for (const QString& n : numeri) massimo = std::max(massimo, n.toInt());
    // nullptr marks a row of text only, without article, quantity or price.
    const char* righe[] = {"046", "046", nullptr, "048"};
    int nriga = 0;
    for (const char* taglia : righe) {
        // The text row takes a number as well: 1 and 2 are size 046, 3 is the text, 4 is size 048.
        ParametriSql r{{QStringLiteral("CODICEDOCUMENTO"), id}, {QStringLiteral("NRIGA"), ++nriga}};
        if (!taglia) {
            r.emplace_back(QStringLiteral("DESCRIZIONE"), QStringLiteral("Consegna con etichetta seriale"));
        } else {
            for (const auto& v : ParametriSql{{QStringLiteral("CODICEARTICOLO"), kGiubbotto},
                                              {QStringLiteral("ESTENSIONECODICE"), QString::fromLatin1(taglia)},
                                              {QStringLiteral("DESCRIZIONE"), QStringLiteral("Giubbotto piumino")},
                                              {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                              {QStringLiteral("QUANTITAINCIFRE"), 1},
                                              {QStringLiteral("PREZZOUNITARIO"), 149.0},
                                              {QStringLiteral("IMPORTO"), 149.0},
                                              {QStringLiteral("CODIVA"), 22}})
                r.push_back(v);
        }
        w.inserisci("RIGHEORDC", r);
    }
    // The header can follow its rows because id was drawn beforehand. TOTALEIMPONIBILE is not
    // summed from them: 447.0 is three jackets at 149.0 and must be changed with the rows. SERDOC
    // pads the ID to five digits, so 42 gives ORDC200042.
    w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), QStringLiteral("ORDC2")},
                         {QStringLiteral("DATADOCUMENTO"), oggi},
                         {QStringLiteral("NDOCUMENTO"), QStringLiteral("%1").arg(massimo + 1, 4, 10, QLatin1Char('0'))},
                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OCM")},
                         {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0002")},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), 0},
                         {QStringLiteral("NUMEROORDINECLI"), kRiferimentoSeriali},
                         {QStringLiteral("SERDOC"), QStringLiteral("ORDC2%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("TOTALEIMPONIBILE"), 447.0}});
}

} // namespace

void CaricaSerialiRigheDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    // CREATE SEQUENCE fails on a name already taken, hence the lookup. Firebird stores unquoted
    // names in upper case, so the name compared must be in upper case too.
    if (!w.riga(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SERIALE_COUNTER'"), {}))
        w.esegui(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"), {});
    for (const auto& [nome, testo] : {std::pair{"AbilitaSerialiVirtuali", "1"}, std::pair{"CifreSeriali", "6"}}) {
        // Only a row without a user counts, so a setting stored for one user does not keep the
        // general one from being added. A general value already there stays, even a different one
        // such as CifreSeriali 8.
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                    {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                     {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromLatin1(testo)}});
    }
    // The null test keeps a warehouse already chosen for DDT1 and lets a second run change
    // nothing.
    w.esegui(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DDT1' AND MAGAZZINOCOLLEGATO IS NULL"), {});
    caricaSerialiLiberi(w);
    tr.commit();
}

} // namespace warfdemo
