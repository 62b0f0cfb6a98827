/*
 * Builds two list layouts as text, hands them over to be written to disk, then fills the archive
 * with the rows that use them. The layouts come first and outside the transaction; the report
 * types, shoe articles, stock, list prices and saved inquiries follow in one transaction with one
 * commit. The file names and the report codes 1 and 2 are repeated as plain literals in several
 * places and have to stay equal. An existing report type ends the load before any row is written.
 */
#include "demo/CatalogoDemo.h"

#include <QDate>
#include <tuple>

#include "demo/ModelliStampaDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Returns the opening section of a layout, ending with an empty line so that the column text can
// be appended directly. The two-argument arg() puts the title in %1 and the orientation in %2
// whatever their order in the text, and in a single pass, so a percent sign in a title is not
// taken for a placeholder.
QByteArray testata(const char* titolo, const char* orientamento)
{
    return QStringLiteral("[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=%2\nMargineSinistro=10\n"
                          "MargineSuperiore=10\nMargineDestro=10\nCarattere=Arial\nDimensioneCarattere=8\n"
                          "DimensioneTitolo=12\nTitolo=%1\nNumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n")
        .arg(QString::fromUtf8(titolo), QString::fromLatin1(orientamento))
        .toUtf8();
}

// Columns are numbered by raising n before each call, so they run from 1 to 8 without gaps and a
// new one can be put anywhere in the list. The widths add up to 190.
QByteArray modelloArticoli()
{
    QByteArray t = testata("Catalogo magazzino", "Verticale");
    int n = 0;
    t += ColonnaModello(++n, "CODICE", "Codice", 34);
    t += ColonnaModello(++n, "ESTENSIONE", "Est.", 10);
    t += ColonnaModello(++n, "DESCRIZIONE1", "Descrizione", 60);
    t += ColonnaModello(++n, "CLASSIFICAZIONE1", "Class. 1", 18);
    t += ColonnaModello(++n, "UDM", "UM", 8);
    t += ColonnaModello(++n, "QUANTITAPRESENTE", "Giacenza", 20, true);
    t += ColonnaModello(++n, "ORDINICLI", "Ord. clienti", 20, true);
    t += ColonnaModello(++n, "PREZZOVENDITA", "Prezzo", 20, true);
    return t;
}

// Lays out two leading columns, ten pairs of size and pieces, and three closing columns: 25 in
// all, with widths adding up to 262. A change in the number of pairs moves the numbers of the
// closing columns by itself, because they share the counter n.
QByteArray modelloTaglie()
{
    QByteArray t = testata("Catalogo magazzino a taglie", "Orizzontale");
    int n = 0;
    t += ColonnaModello(++n, "CODICE", "Modello", 30);
    t += ColonnaModello(++n, "DESCRIZIONE1", "Descrizione", 36);
    for (int k = 1; k <= 10; ++k) {
        // The pair number is padded to two digits, so k = 1 gives TAGLIA01 and T01, and k = 10
        // gives TAGLIA10 and T10.
        const QByteArray c = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
        // The joined name is a temporary that lives until the end of the statement, so the pointer
        // is valid for the whole call but must not be kept after it.
        t += ColonnaModello(++n, ("TAGLIA" + c).constData(), "Tg.", 8);
        t += ColonnaModello(++n, ("T" + c).constData(), "Pz.", 7);
    }
    t += ColonnaModello(++n, "TOTALEPEZZI", "Totale", 12);
    t += ColonnaModello(++n, "TOTALEPEZZIDOC", "Tot. stampa", 18);
    t += ColonnaModello(++n, "PREZZO", "Prezzo", 16, true);
    return t;
}

} // namespace

void CaricaCatalogoDemo(plat::Database& ditta, const QString& cartellaBin)
{
    // This runs before the check on the rows, so layouts are also handled in an archive that is
    // already loaded. Files are not part of the database transaction: a rollback does not take
    // them back.
    ScriviModelliMancanti(cartellaBin, {{QStringLiteral("CatMag.LST"), modelloArticoli()},
                                        {QStringLiteral("CatMagTaglie.LST"), modelloTaglie()}});
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM TIPIRPTCATMAG"), {})) return;
    w.inserisci("TIPIRPTCATMAG", {{QStringLiteral("CODICE"), 1},
                                  {QStringLiteral("DESCRIZIONE"), QStringLiteral("Catalogo articoli")},
                                  {QStringLiteral("NOMEFILE"), QStringLiteral("CatMag.LST")}});
    w.inserisci("TIPIRPTCATMAG", {{QStringLiteral("CODICE"), 2},
                                  {QStringLiteral("DESCRIZIONE"), QStringLiteral("Catalogo a taglie")},
                                  {QStringLiteral("NOMEFILE"), QStringLiteral("CatMagTaglie.LST")}});

    // Two shoe models in whole and half sizes, in stock in warehouse 1 as an
    // initial stock its movements agree with.
    const auto apertura = w.riga(QStringLiteral("SELECT COALESCE(MAX(IDAPERTURA), 0) FROM APERTUREMAG WHERE MAGAZZINO = 1"), {});
    // MAX without GROUP BY returns one row even on an empty table, and COALESCE turns its null
    // into 0. The stock rows then carry opening 0 when warehouse 1 has none.
    const qint64 idApertura = apertura ? (*apertura)[0].asInt64() : 0;
    struct Modello {
        const char* codice;
        const char* descrizione;
        int da, a;
    } modelli[] = {{"SCARPA CUOIO", "Scarpa in cuoio", 375, 430}, {"STIVALE PELLE", "Stivale in pelle", 360, 410}};
    for (const Modello& m : modelli) {
        // Counts the sizes of one model and restarts for the next. The test below raises it before
        // the quantity is computed, so the first size gives 1 + 1 % 4 = 2, the second 1 + 2 % 4 =
        // 3 and the third 0; the series goes on with 1, 2, 0, 4, 1, 0.
        int giro = 0;
        // Sizes are held in tenths to avoid fractions, and a step of 5 is half a size. Both ends
        // are included: 375 to 430 gives 12 articles, 360 to 410 gives 11.
        for (int t = m.da; t <= m.a; t += 5) {
            const QString codice = QString::fromLatin1(m.codice), est = QString::number(t);
            const qint64 id = w.generatore("IDANAMAGCOUNTER");
            w.inserisci("ANAMAG", {{QStringLiteral("ID"), id},
                                   {QStringLiteral("CODICE"), codice},
                                   {QStringLiteral("ESTENSIONE"), est},
                                   {QStringLiteral("TIPOARTICOLO"), QStringLiteral("C")},
                                   {QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(m.descrizione)},
                                   {QStringLiteral("STATUS"), 0},
                                   {QStringLiteral("UDM"), QStringLiteral("PA")},
                                   {QStringLiteral("CODIVA"), 22},
                                   {QStringLiteral("PREZZOVENDITA"), 89.0},
                                   {QStringLiteral("DATACREAZIONE"), QDate::currentDate()}});
            w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id}, {QStringLiteral("CODICE"), codice},
                                    {QStringLiteral("ESTENSIONE"), est}});
            // Every third size is sold out.
            const int pezzi = (giro++ % 3 == 2) ? 0 : 1 + giro % 4;
            // The present quantity and the initial stock take the same value, and a sold-out size
            // still gets its row with both at 0.
            w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                    {QStringLiteral("MAGAZZINO"), 1},
                                    {QStringLiteral("IDAPERTURA"), idApertura},
                                    {QStringLiteral("CODICE"), codice},
                                    {QStringLiteral("ESTENSIONE"), est},
                                    {QStringLiteral("QUANTITAPRESENTE"), pezzi},
                                    {QStringLiteral("GIACENZAINIZIALE"), pezzi}});
            // A movement is written just for a quantity above zero, so for each size the movements
            // add up to the initial stock.
            if (pezzi > 0)
                w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                                       {QStringLiteral("MAGAZZINO"), 1},
                                       {QStringLiteral("CAUSALE"), QStringLiteral("GI")},
                                       {QStringLiteral("DATA"), QDate::currentDate()},
                                       {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Giacenza iniziale")},
                                       {QStringLiteral("CODICEARTICOLO"), codice},
                                       {QStringLiteral("ESTENSIONECODICEART"), est},
                                       {QStringLiteral("QUANTITA"), pezzi}});
        }
    }

    // The wholesale list prices the shoes for a pair from their first size
    // (the size grid asks the price of the grid's first column).
    if (w.riga(QStringLiteral("SELECT 1 FROM LISTSC WHERE ID = 901"), {}))
        for (const auto& [codice, est, prezzo] : {std::tuple{"SCARPA CUOIO", "370", 95.0}, std::tuple{"STIVALE PELLE", "360", 120.0}})
            w.inserisci("LISTSCDTNET", {{QStringLiteral("IDLISTSC"), 901},
                                        {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(codice)},
                                        {QStringLiteral("ESTCODICE"), QString::fromLatin1(est)},
                                        {QStringLiteral("PREZZO"), prezzo},
                                        {QStringLiteral("QUANTITASCAGLIONE"), 1}});

    // The customer whose prices the size grid prints: one with a price band.
    const auto cliente = w.riga(QStringLiteral("SELECT FIRST 1 CODICE FROM CLIENTI WHERE COALESCE(TIPOPREZZO, '0') NOT IN "
                                               "('', '0') ORDER BY CODICE"),
                                {});
    // Stays a null value when no customer has a price band; the second inquiry is then saved
    // without a customer.
    const QVariant codiceCliente = cliente ? QVariant((*cliente)[0].asString().trimmed()) : QVariant();
    // Sets no article limits and points to report type 1, the plain list.
    w.inserisci("STOINTCATMAG", {{QStringLiteral("CODICE"), w.generatore("CODICESTOINTCATMAGCOUNTER")},
                                 {QStringLiteral("TITOLO"), QStringLiteral("Catalogo articoli per codice")},
                                 {QStringLiteral("QUANTITA"), 0},
                                 {QStringLiteral("MAGAZZINO"), 1},
                                 {QStringLiteral("TIPOREPORT"), 1},
                                 {QStringLiteral("ORDINAMENTO"), 2},
                                 {QStringLiteral("QUANTITAESPOSTA"), 0},
                                 {QStringLiteral("NASCONDIQUANTITA"), 0},
                                 {QStringLiteral("QUANTITAINDICATA"), 0}});
    // Points to report type 2. In alphabetical order the limits take in GIACCA LANA, SCARPA CUOIO
    // and STIVALE PELLE, so a renamed shoe model could fall outside them.
    w.inserisci("STOINTCATMAG", {{QStringLiteral("CODICE"), w.generatore("CODICESTOINTCATMAGCOUNTER")},
                                 {QStringLiteral("TITOLO"), QStringLiteral("Calzature e giacche a taglie con prezzi cliente")},
                                 {QStringLiteral("CODICEINIZIO"), QStringLiteral("GIACCA LANA")},
                                 {QStringLiteral("CODICEFINE"), QStringLiteral("STIVALE PELLE")},
                                 {QStringLiteral("DESCRIZIONE"), QStringLiteral("in")},
                                 {QStringLiteral("QUANTITA"), 0},
                                 {QStringLiteral("MAGAZZINO"), 1},
                                 {QStringLiteral("TIPOREPORT"), 2},
                                 {QStringLiteral("ORDINAMENTO"), 1},
                                 {QStringLiteral("QUANTITAESPOSTA"), 1},
                                 {QStringLiteral("CODCLIENTE"), codiceCliente},
                                 {QStringLiteral("NASCONDIQUANTITA"), 0},
                                 {QStringLiteral("QUANTITAINDICATA"), 0}});
    // The report types that the first check looks for are committed together with everything else,
    // so a load that breaks off halfway can be started again.
    tr.commit();
}

} // namespace warfdemo
