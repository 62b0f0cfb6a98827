/*
 * Prepares a warehouse in which goods can be put in their places: settings, location classes and
 * locations, a stocked article that is only partly placed, and garments with serials in different
 * states, three of them in a carton. It all runs in one transaction, and the article RIP-VITI-M6
 * marks the load as done. Settings, classes and locations are each checked before they are
 * written; movements, stock, serials and carton rely on that mark alone. The opening found halfway
 * supplies the id and dates used after it.
 */
#include "demo/RiposizionamentoDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

void CaricaRiposizionamentoDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The article stands for the whole load: once it is there nothing more is added, even if other
    // demo rows were removed since. Warehouse 1 must exist, as the stock below is written to it.
    // In both cases the transaction is closed with nothing written.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'RIP-VITI-M6'"), {}) ||
        !w.riga(QStringLiteral("SELECT 1 FROM MAGAZZINI WHERE CODICE = 1"), {})) {
        tr.commit();
        return;
    }

    // Company settings come with an empty QVariant as user, a user's settings with the user's
    // number. IS NOT DISTINCT FROM treats two NULLs as equal, so one query serves both; with = a
    // company row would never be found. p is used again in the insert, so the name must stay first
    // and the user second.
    const auto tabx = [&](const char* nome, const char* testo, const QVariant& utente) {
        const ParametriSql p{{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("U"), utente}};
        if (w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NOT DISTINCT FROM :U"), p)) return;
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, "
                                ":TESTO, :U)"),
                 {p[0], {QStringLiteral("TESTO"), QString::fromUtf8(testo)}, p[1]});
    };
    tabx("NomeRiposiz", "Riposizionamento 2025", QVariant());
    tabx("NomeRettRiposiz", "Riposizionamento ubicazioni", QVariant());
    tabx("CauRettDecRiposiz", "RN", QVariant());
    tabx("CauRettIncRiposiz", "RP", QVariant());
    tabx("CliRettDecRiposiz", "", QVariant());
    tabx("ForRettIncRiposiz", "", QVariant());
    tabx("TagNonUbicato", "NONUB-", QVariant());
    // The scanner's warehouse of the positioning mode, per demo user.
    for (int utente : {1, 3}) tabx("MagCorrUbicColli", "1", utente);

    const struct {
        const char *codice, *descrizione;
    } classi[] = {{"SC", "Scaffale"}, {"PA", "Pallet"}, {"CE", "Cella a terra"}};
    // Classes go in before the locations, whose CLASSIFICAZIONE1 holds one of these codes.
    for (const auto& c : classi)
        if (!w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONICLASS1 WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(c.codice)}}))
            w.inserisci("UBICAZIONICLASS1", {{QStringLiteral("CODICE"), QString::fromLatin1(c.codice)},
                                             {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(c.descrizione)}});
    const struct {
        int magazzino;
        const char *codice, *classe;
    } ubicazioni[] = {{1, "A-01-01", "SC"}, {1, "A-01-02", "SC"}, {1, "B-02-01", "PA"}, {1, "C-TERRA", "CE"},
                      {2, "D-01-01", "SC"}, {2, "D-02-01", "PA"}};
    for (const auto& u : ubicazioni) {
        // The parameters bear the names of the columns because p[0] and p[1] are also handed to
        // inserisci as column values. Renaming one for the query alone would break the insert.
        const ParametriSql p{{QStringLiteral("MAGAZZINO"), u.magazzino}, {QStringLiteral("CODICEUBICAZIONE"), QString::fromLatin1(u.codice)}};
        if (w.riga(QStringLiteral("SELECT 1 FROM UBICAZIONI WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = "
                                  ":CODICEUBICAZIONE"),
                   p))
            continue;
        w.inserisci("UBICAZIONI", {p[0], p[1], {QStringLiteral("CLASSIFICAZIONE1"), QString::fromLatin1(u.classe)}});
    }

    const auto ape = w.riga(QStringLiteral("SELECT FIRST 1 IDAPERTURA, DATAAPERTURA FROM APERTUREMAG WHERE MAGAZZINO = 1 "
                                           "ORDER BY DATAAPERTURA DESC"),
                            {});
    // Without an opening the id is 0 and the date falls back to 1 January 2025, so the load still
    // goes on.
    const int apertura = ape ? int((*ape)[0].asInt64()) : 0;
    const QDate dataApertura = ape && (*ape)[1].asDate().isValid() ? (*ape)[1].asDate() : QDate(2025, 1, 1);
    // The later of the two dates, so the goods never arrive before the opening: with an opening on
    // 1 June, a load on 10 June gives 1 June and one on 30 June gives 10 June.
    const QDate carico = std::max(dataApertura, QDate::currentDate().addDays(-20));

    // Articles: screws on a shelf and outside every location; a garment
    // counted by serial.
    const struct {
        const char *codice, *estensione, *descrizione;
        double ubicata, nonUbicata;
    } articoli[] = {{"RIP-VITI-M6", nullptr, "Scatola viti M6 (riposizionamento)", 10, 4},
                    {"MAGLROSS0001", "042", "Maglia rossa taglia 42", 0, 0}};
    for (const auto& a : articoli) {
        const QString codice = QString::fromLatin1(a.codice);
        const QVariant est = a.estensione ? QVariant(QString::fromLatin1(a.estensione)) : QVariant();
        InserisciArticoloDemo(w, codice, est, {{QStringLiteral("DESCRIZIONE1"), QString::fromLatin1(a.descrizione)},
                                               {QStringLiteral("TIPOARTICOLO"), QStringLiteral("F")},
                                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                               {QStringLiteral("CODIVA"), QStringLiteral("22")},
                                               {QStringLiteral("PREZZOACQUISTONETTO"), 3.5},
                                               {QStringLiteral("PREZZOVENDITA"), 7.0},
                                               {QStringLiteral("STATUS"), 0},
                                               {QStringLiteral("DATACREAZIONE"), dataApertura}});
        // The garment has no quantities here: it gets its article only, and its pieces are written
        // as serials further down. Without this line it would receive movements and stock rows of
        // 0.
        if (a.ubicata + a.nonUbicata <= 0) continue;
        const auto movimento = [&](double q, const QVariant& ubicazione) {
            w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                                   {QStringLiteral("MAGAZZINO"), 1},
                                   {QStringLiteral("CAUSALE"), QStringLiteral("CA")},
                                   {QStringLiteral("DATA"), carico},
                                   {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Carico fornitore")},
                                   {QStringLiteral("CODICEARTICOLO"), codice},
                                   {QStringLiteral("QUANTITA"), q},
                                   {QStringLiteral("PREZZO"), 3.5},
                                   {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                                   {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                                   {QStringLiteral("DATAREGISTRAZIONE"), carico},
                                   {QStringLiteral("UBICAZIONE"), ubicazione}});
        };
        // Two movements for one arrival, since a movement carries a single location: 10 on A-01-01
        // and 4 with UBICAZIONE NULL.
        movimento(a.ubicata, QStringLiteral("A-01-01"));
        movimento(a.nonUbicata, QVariant());
        w.inserisci("UBICAZIONIGIACENZE", {{QStringLiteral("MAGAZZINO"), 1},
                                           {QStringLiteral("CODICEUBICAZIONE"), QStringLiteral("A-01-01")},
                                           {QStringLiteral("CODICEARTICOLO"), codice},
                                           {QStringLiteral("ESTENSIONECODICE"), QString()},
                                           {QStringLiteral("QUANTITAPRESENTE"), a.ubicata},
                                           {QStringLiteral("QUANTITAIMPEGNATA"), 0},
                                           {QStringLiteral("DATAULTIMOCARICO"), carico}});
        // The warehouse total counts placed and unplaced goods, 10 + 4 = 14, while the location
        // row above holds 10; the difference of 4 is still to be placed. Purchases equal the
        // quantity present because initial stock, sales and other movements are 0. A changed
        // quantity must agree across the movements and both stock rows.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 1},
                                {QStringLiteral("IDAPERTURA"), apertura},
                                {QStringLiteral("CODICE"), codice},
                                {QStringLiteral("QUANTITAPRESENTE"), a.ubicata + a.nonUbicata},
                                {QStringLiteral("GIACENZAINIZIALE"), 0},
                                {QStringLiteral("PREZZOMEDIOINIZIALE"), 0},
                                {QStringLiteral("DATAAPERTURA"), dataApertura},
                                {QStringLiteral("PREZZOMEDIO"), 3.5},
                                {QStringLiteral("STATUSNEGATIVITA"), 0},
                                {QStringLiteral("ORDINICLI"), 0},
                                {QStringLiteral("ORDINIFOR"), 0},
                                {QStringLiteral("QACQUISTATA"), a.ubicata + a.nonUbicata},
                                {QStringLiteral("QVENDUTA"), 0},
                                {QStringLiteral("QALTRICARICHI"), 0},
                                {QStringLiteral("QALTRISCARICHI"), 0},
                                {QStringLiteral("UBICAZIONE"), QStringLiteral("A-01-01")}});
    }

    // Serials of the garment: they came in on a line of the head office;
    // two lie on A-01-01, one left the warehouse, the others are not placed.
    const auto linea = w.riga(QStringLiteral("SELECT FIRST 1 NOME FROM LINEE WHERE MAGAZZINOCOLLEGATO = 1 ORDER BY NOME"), {});
    // NULL when no line is tied to warehouse 1; the serials are then written without an incoming
    // line.
    const QVariant lineaIngresso = linea ? QVariant((*linea)[0].asString()) : QVariant();
    QStringList nelCartone;
    // Serials 1 and 2 are placed, 3 and 4 are present without a location, 5 to 7 are the same but
    // packed in the carton, and 8 has PRESENTE at 0. The number is padded to six digits, so the
    // first barcode is MAGLROSS0001-042-000001.
    for (int i = 1; i <= 8; ++i) {
        const QString barcode = QStringLiteral("MAGLROSS0001-042-%1").arg(i, 6, 10, QLatin1Char('0'));
        const bool posto = i <= 2;
        // MAGUBIC and UBICAZIONE are set together or left NULL together, since a location code is
        // looked up within its warehouse.
        w.inserisci("ANASERMAG", {{QStringLiteral("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {QStringLiteral("CODICEBARCODE"), barcode},
                                  {QStringLiteral("CODICEARTICOLO"), QStringLiteral("MAGLROSS0001")},
                                  {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("042")},
                                  {QStringLiteral("PRESENTE"), i == 8 ? 0 : 1},
                                  {QStringLiteral("RIFLINEADOCINGRESSO"), lineaIngresso},
                                  {QStringLiteral("DATACREAZIONE"), carico},
                                  {QStringLiteral("MAGUBIC"), posto ? QVariant(1) : QVariant()},
                                  {QStringLiteral("UBICAZIONE"), posto ? QVariant(QStringLiteral("A-01-01")) : QVariant()}});
        if (i >= 5 && i <= 7) nelCartone << barcode;
    }
    const qint64 collo = w.generatore("IDPKLISTCOLLICOUNTER");
    w.inserisci("PKLISTCOLLI", {{QStringLiteral("ID"), collo}, {QStringLiteral("CODICE"), QStringLiteral("CRT0000001")}});
    // One row per piece, with quantity 1. SERIALEUSCITO repeats the barcode written to ANASERMAG,
    // which ties the packed piece to its serial.
    for (const QString& s : nelCartone)
        w.inserisci("PKLISTARTICOLI", {{QStringLiteral("IDCOLLO"), collo},
                                       {QStringLiteral("ARTICOLO"), QStringLiteral("MAGLROSS0001")},
                                       {QStringLiteral("ESTENSIONE"), QStringLiteral("042")},
                                       {QStringLiteral("QUANTITA"), 1},
                                       {QStringLiteral("SERIALEUSCITO"), s}});
    // All is kept at once. Were the article kept without the serials, the check at the top would
    // stop a later run from adding them.
    tr.commit();
}

} // namespace warfdemo
