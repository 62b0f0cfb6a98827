/*
 * Builds a small web catalogue in the archive and writes a customer's order file beside it. The
 * database work is one transaction that runs from classifications to articles with their stock,
 * then to serials, a bill, a price band and the web settings. Later steps use the ids made by
 * earlier ones, so their order matters: the linked classes need their parent's code and the
 * settings need the band's. The order file is written last, after the commit, and uses some of the
 * article codes loaded before.
 */
#include "demo/ExportWebDemo.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/util/FileIntero.h"
#include "framework/util/TestoFTE.h"

namespace warfdemo {

void CaricaExportWebDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // WEB001 stands for the whole set, because all of it is committed together. When it is found,
    // neither the settings nor the files are touched, so values changed by hand survive another
    // load.
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'WEB001'"), {})) {
        tr.commit();
        return;
    }
    // The archive's name is taken as a file path: /dati/ditta.fdb gives /dati/web/. The final
    // slash is needed, since file names are appended directly.
    const QString cartella = QFileInfo(ditta.databaseName).absolutePath() + QStringLiteral("/web/");
    // mkpath also succeeds when the folder exists. It is outside the transaction, so the folder
    // remains even if a later statement fails.
    QDir().mkpath(cartella);
    // Adds a row to the table CLASSIFICAZIONE followed by n and returns its new number. The short
    // code the articles refer to, such as "WEBF", goes into DESCRIZIONE and the readable text into
    // DESCRIZIONE1. An empty collegamento makes a class without parent.
    auto classe = [&](int n, const char* descrizione, const char* testo, const QVariant& collegamento) {
        // An aggregate without grouping returns one row even on an empty table, so the result is
        // used without a test; COALESCE then makes the first code 1.
        const auto c = w.riga(QStringLiteral("SELECT COALESCE(MAX(CODICE), 0) + 1 FROM CLASSIFICAZIONE%1").arg(n), {});
        const qint64 codice = (*c)[0].asInteger();
        // The temporary QByteArray lives until the end of the whole call, so the table name stays
        // valid while inserisci runs.
        w.inserisci(QStringLiteral("CLASSIFICAZIONE%1").arg(n).toLatin1().constData(),
                    {{QStringLiteral("CODICE"), codice},
                     {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(descrizione)},
                     {QStringLiteral("DESCRIZIONE1"), QString::fromUtf8(testo)},
                     {QStringLiteral("CODICECOLLEGAMENTO"), collegamento}});
        return codice;
    };
    classe(1, "WEBF", "Ferramenta web", QVariant());
    // Start of a chain of four, each holding its parent's number as text: if the brand gets 5, the
    // season WEBS24 is linked to "5", the model to the season's number and the colour to the
    // model's. The parents must therefore be created first.
    const qint64 marca = classe(1, "WEBM", "Marca Demo", QVariant());
    const qint64 stagione = classe(2, "WEBS24", "Primavera 2024", QString::number(marca));
    const qint64 modello = classe(3, "WEBGI", "Giacca lunga", QString::number(stagione));
    classe(4, "WEBBL", "Long blue jacket", QString::number(modello));
    classe(7, "WEBROS", "Rosso", QVariant());
    classe(9, "WEBCAP", "Capispalla", QVariant());

    // The latest opening of warehouse 1, or 0 when it has none; the stock rows below are tied to
    // it.
    const auto ape = w.riga(QStringLiteral("SELECT COALESCE(MAX(IDAPERTURA), 0) FROM APERTUREMAG WHERE MAGAZZINO = 1"), {});
    const qint64 apertura = (*ape)[0].asInteger();
    // Null pointers are codes the article lacks. The four numbers are the supplier's list price,
    // the sale price, the stock and the quantity for QNOECOMMERCECLI. WEB002 combines no stock and
    // no list price with 12 in that column.
    const struct {
        const char *codice, *estensione, *codice2, *classe1, *descrizione;
        double listino, vendita, presente, noEcommerce;
    } articoli[] = {
        {"WEB001", nullptr, "BG9001", "WEBF", "Vite; testa piana", 20, 30, 40, 5},
        {"WEB002", nullptr, "BG123", "WEBF", "Dado M4", 0, 0.5, 0, 12},
        {"WEB003", nullptr, "BG12", "WEBF", "Rondella piana", 1.2, 2, 2.5, 0},
        {"WEBG01", "46", nullptr, "WEBM", "Giacca lunga blu", 80, 160, 3, 0},
        {"WEBC01", nullptr, nullptr, nullptr, "Vite M4 per kit", 0.1, 0.2, 500, 0},
        {"WEBP01", nullptr, nullptr, nullptr, "Kit viti da banco", 5, 12, 0, 0},
    };
    for (const auto& a : articoli) {
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        // Shared by the register and the stock load, so that both name the article with the same
        // extension, or both with none.
        const QVariant est = a.estensione ? QVariant(QString::fromLatin1(a.estensione)) : QVariant();
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), id},
                               {QStringLiteral("CODICE"), QString::fromLatin1(a.codice)},
                               {QStringLiteral("ESTENSIONE"), est},
                               {QStringLiteral("CODICE2"), a.codice2 ? QVariant(QString::fromLatin1(a.codice2)) : QVariant()},
                               {QStringLiteral("CLASSIFICAZIONE1"), a.classe1 ? QVariant(QString::fromLatin1(a.classe1)) : QVariant()},
                               {QStringLiteral("DESCRIZIONE1"), QString::fromUtf8(a.descrizione)},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("STATUS"), 0},
                               {QStringLiteral("PREZZOLISTINOFORNITORE"), a.listino},
                               {QStringLiteral("PREZZOVENDITA"), a.vendita}});
        // The stock comes from a load, which the installation's
        // recalculation of the progressives reads.
        if (a.presente > 0)
            w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                                   {QStringLiteral("MAGAZZINO"), 1},
                                   {QStringLiteral("CAUSALE"), QStringLiteral("CA")},
                                   {QStringLiteral("DATA"), QDate::currentDate()},
                                   {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Carico da fornitore")},
                                   {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(a.codice)},
                                   {QStringLiteral("ESTENSIONECODICEART"), est},
                                   {QStringLiteral("RIFDATADOC"), QDate::currentDate()},
                                   {QStringLiteral("PREZZO"), a.listino},
                                   {QStringLiteral("QUANTITA"), a.presente}});
        // Written for articles without stock too, which have no load. Where there is one, its
        // quantity equals QUANTITAPRESENTE (40 for WEB001), so recalculating from the movements
        // gives the same figure. The extension is a plain QString here, not the QVariant used
        // above.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 1},
                                {QStringLiteral("IDAPERTURA"), apertura},
                                {QStringLiteral("CODICE"), QString::fromLatin1(a.codice)},
                                {QStringLiteral("ESTENSIONE"), a.estensione ? QString::fromLatin1(a.estensione) : QString()},
                                {QStringLiteral("QUANTITAPRESENTE"), a.presente},
                                {QStringLiteral("QNOECOMMERCECLI"), a.noEcommerce}});
    }
    // The table above holds only the first classification, so the jacket's season, model and
    // colour are added once its row exists. The values are the short codes, not the numbers
    // returned by classe.
    w.esegui(QStringLiteral("UPDATE ANAMAG SET CLASSIFICAZIONE2 = 'WEBS24', CLASSIFICAZIONE3 = 'WEBGI', CLASSIFICAZIONE4 = "
                            "'WEBBL' WHERE CODICE = 'WEBG01'"),
             {});
    // The second register row is matched by code and extension, so "46" must be the same here, in
    // the article table and on the serials.
    w.inserisci("ANAMAG2", {{QStringLiteral("ID"), w.generatore("IDANAMAGCOUNTER")},
                            {QStringLiteral("CODICE"), QStringLiteral("WEBG01")},
                            {QStringLiteral("ESTENSIONE"), QStringLiteral("46")},
                            {QStringLiteral("CLASSIFICAZIONE7"), QStringLiteral("WEBROS")},
                            {QStringLiteral("CLASSIFICAZIONE9"), QStringLiteral("WEBCAP")},
                            {QStringLiteral("INFO9"), QStringLiteral("CO")},
                            {QStringLiteral("INFO10"), QStringLiteral("100% lana")}});
    // Three serials marked as present, as many as the stock of 3 given to WEBG01 above.
    for (const char* b : {"8009000000011", "8009000000028", "8009000000035"})
        w.inserisci("ANASERMAG", {{QStringLiteral("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {QStringLiteral("CODICEBARCODE"), QString::fromLatin1(b)},
                                  {QStringLiteral("CODICEARTICOLO"), QStringLiteral("WEBG01")},
                                  {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("46")},
                                  {QStringLiteral("PRESENTE"), 1}});
    // The bill that holds one line of the customer's file.
    w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("WEBP01")},
                            {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("0")},
                            {QStringLiteral("NRIGA"), 1},
                            {QStringLiteral("CODICECOMPONENTE"), QStringLiteral("WEBC01")},
                            {QStringLiteral("QUANTITACOMPONENTE"), 4}});

    // The web shop's band: WEB001 listed at 17, the others at their price.
    const auto f = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM FASCESC"), {});
    // Kept for two uses: the link to the price list just below and the setting
    // ExportVenditaWebFascia, through which the sales export finds the band.
    const qint64 fascia = (*f)[0].asInteger();
    const auto l = w.riga(QStringLiteral("SELECT COALESCE(MAX(IDLISTSC), 0) + 1 FROM LISTSCDTNET"), {});
    // The next free list number, but never below 9000: an empty table gives 1 and so 9000, a
    // highest number of 9500 gives 9501.
    const qint64 listino = qMax<qint64>((*l)[0].asInteger(), 9000);
    w.inserisci("FASCESC", {{QStringLiteral("ID"), fascia}, {QStringLiteral("NOME"), QStringLiteral("Web shop")}});
    // Joins the band to the list. The prices hang on the list's number, not on the band's, so
    // without this row the 17 for WEB001 could not be reached from the band.
    w.inserisci("FASCESCDT", {{QStringLiteral("IDFASCIA"), fascia}, {QStringLiteral("IDLISTINO"), listino}, {QStringLiteral("NRIGA"), 1}});
    // A net price for one article, against the 30 of its register row. An article without
    // extension is written with "0" here, as in the bill above.
    w.inserisci("LISTSCDTNET", {{QStringLiteral("IDLISTSC"), listino},
                                {QStringLiteral("CODICEARTICOLO"), QStringLiteral("WEB001")},
                                {QStringLiteral("ESTCODICE"), QStringLiteral("0")},
                                {QStringLiteral("PREZZO"), 17.0}});
    w.inserisci("LISTSCDTSCO", {{QStringLiteral("IDLISTSC"), listino}, {QStringLiteral("SCONTO1"), 0.0}});

    // The web settings on this machine; the FTP password is typed in the
    // settings dialog.
    auto imposta = [&](const char* nome, const QString& valore) {
        // Deleting first leaves a single row for the name, whatever value was there. The filter on
        // UTENTE spares the values that belong to single users.
        w.esegui(QStringLiteral("DELETE FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"), {{QStringLiteral("NOME"), QString::fromLatin1(nome)}});
        // GEN_ID draws the key from the Firebird generator inside the statement, so no separate
        // query is needed.
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                 {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), valore}});
    };
    imposta("EW_HOSTFTP", QStringLiteral("127.0.0.1:2121"));
    // The site's FTP service on this machine offers no TLS.
    imposta("ConsentiTrasferimentiInChiaro", QStringLiteral("1"));
    imposta("EW_USERFTP", QStringLiteral("sito"));
    imposta("EW_TIPOFTP", QStringLiteral("1"));
    imposta("EW_PASSIVO", QStringLiteral("1"));
    imposta("EW_DIR", QStringLiteral("catalogo"));
    imposta("EW_ACQFILE", QStringLiteral("http://127.0.0.1:8080/scambio/aggCatalogo.php"));
    // The export files get full paths in the folder created above, so they do not depend on the
    // program's working directory.
    imposta("EW_DESTINAZFILE", cartella + QStringLiteral("catalogo.csv"));
    imposta("ExportVenditaWebFile", cartella + QStringLiteral("vendita.csv"));
    imposta("ExportVenditaWebFascia", QString::number(fascia));
    imposta("EXPTESSAROFILE", cartella + QStringLiteral("prodotti.csv"));
    imposta("OpzImportOrdCQUDO", QStringLiteral("1"));
    // Committed before the order file is written, so a load that fails in the database leaves no
    // order file behind.
    tr.commit();

    // A customer's order file: a product with its component in the bill, a
    // new product of a new component, a component not in the bill, a
    // quantity with decimals.
    const QString qudo = QStringLiteral(
        "Cliente;Ordine;Data;Riga;Componente;Descrizione;UDM;Quantita;Prodotto;Note\r\n"
        "1000;A-77;01/02;1;WEBC01;Vite M4 per kit;PZ;6;WEBP01;\r\n"
        "1000;A-77;01/02;2;WEBC09;Vite M6 per kit;PZ;2;WEBP09;Kit viti M6 da banco\r\n"
        "1000;A-77;01/02;3;WEB003;Rondella piana;PZ;4;WEBP01;\r\n"
        "1000;A-77;01/02;4;WEB002;Dado M4;PZ;4;WEB001;\r\n"
        "1000;A-77;01/02;5;WEBC01;Vite M4 per kit;PZ;3,5;WEBP02;\r\n");
    // Written in Windows-1252 with CRLF line ends. WEBC09, WEBP09 and WEBP02 are in no article
    // loaded above and must stay out, or the file would no longer show unknown codes. WEB003
    // exists but is not in the bill of WEBP01, which holds only WEBC01. The last quantity, "3,5",
    // has a decimal comma, and the dates are day and month without a year.
    ScriviFileIntero(cartella + QStringLiteral("ordine-qudo.csv"), CodificaWindows1252(qudo));
}

} // namespace warfdemo
