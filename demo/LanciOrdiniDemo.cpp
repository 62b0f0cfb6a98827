/*
 * Prepares the demo of launched orders: print templates and a label on disk, then articles, work
 * cycles, three customer orders and closed work steps in the company archive. The files are
 * written first and outside the transaction, so missing ones are put back even when the data are
 * already loaded. The data build on each other: work steps and articles, then the cycles that use
 * them, then the orders, and last the launches that point at the third order. Small local
 * functions write one step, one order or one row each, and the numbers they draw tie the records
 * together.
 */
#include "demo/LanciOrdiniDemo.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include "articles/bom/TagDistintaDescrizione.h"
#include "demo/ModelliStampaDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Puts together a list template as UTF-8 text: fixed settings, the title, the heading lines, then
// the column sections. The heading lines must each end with a line break, because NumeraPagine
// follows them directly; without it the two would run into one line. They also have to stand
// before the first column section to belong to [ReportWarf].
QByteArray layout(const QString& titolo, const QString& intestazioni, const QString& colonne)
{
    return (QStringLiteral("[ReportWarf]\nVersione=1\nTipo=Lista\nPagina=A4\nOrientamento=Verticale\nMargineSinistro=12\n"
                           "MargineSuperiore=12\nCarattere=Arial\nDimensioneCarattere=9\nDimensioneTitolo=13\n"
                           "Titolo=%1\n%2NumeraPagine=1\nAltezzaRiga=6\nGriglia=1\nTroncaTesti=1\n\n%3")
                .arg(titolo, intestazioni, colonne))
        .toUtf8();
}

// Writes one column section, closed by a blank line so that sections can simply be joined with +.
// A negative decimali leaves out both alignment and decimals, as for text columns, while 0 would
// still write them. For example (4, "QUANTITA", "Quantità", 22, 2) gives [Colonna4] with
// Larghezza=22, Allineamento=2 and Decimali=2.
QString colonna(int n, const char* campo, const char* titolo, int larghezza, int decimali = -1)
{
    // The width is filled in after the title, so a title must not hold a percent sign followed by
    // a digit, which would be taken for a placeholder. "Scarto %" is fine, as a line break follows
    // its sign. Titles are read as UTF-8 for their accented letters.
    QString c = QStringLiteral("[Colonna%1]\nCampo=%2\nTitolo=%3\nLarghezza=%4\n")
                    .arg(n)
                    .arg(QString::fromLatin1(campo), QString::fromUtf8(titolo))
                    .arg(larghezza);
    if (decimali >= 0) c += QStringLiteral("Allineamento=2\nDecimali=%1\n").arg(decimali);
    return c + QLatin1Char('\n');
}

// Provides the three list templates and the text label under the program folder. Names in braces
// are fields of the lists; the label marks its fields with angle brackets instead.
void modelli(const QString& cartellaBin)
{
    ScriviModelliMancanti(
        cartellaBin,
        {{QStringLiteral("STLANCIO.LST"),
          layout(QStringLiteral("Lancio {CODICEARTICOLO} - {LAVORAZIONE} {DESCRIZIONELAVORAZIONE} ({BARCODELAVORAZIONE})"),
                 QStringLiteral("Intestazione1=Ordine {NDOCUMENTO} del {DATADOCUMENTO} - {RAGSOC1} {RAGSOC2}\n"
                                "Intestazione2=Quantità {QUANTITATOT}  CdC {CENTRODICOSTO} {DESCRIZIONECDC}  "
                                "Consegna {DATACONSEGNA}\nIntestazione3=Ordine {BARCODEORDINE}  Articolo {BARCODEARTICOLO}\n"),
                 colonna(1, "NRIGA", "N.", 10) + colonna(2, "CODICECOMPONENTE", "Componente", 35) +
                     colonna(3, "DESCRIZIONEART", "Descrizione", 70) + colonna(4, "QUANTITA", "Quantità", 22, 2) +
                     colonna(5, "PERCSCARTO", "Scarto %", 22, 2))},
         {QStringLiteral("STLANC2.LST"),
          layout(QStringLiteral("Fabbisogno totale ordine {NDOCUMENTO} del {DATADOCUMENTO}"),
                 QStringLiteral("Intestazione1=Cliente {CODICECLIENTE} {RAGSOC} - {INDIRIZZO} {CAP} {CITTA} {PROVINCIA}\n"
                                "Intestazione2=Consegna {DATACONSEGNA}\n"),
                 colonna(1, "NRIGA", "N.", 10) + colonna(2, "CODICEARTICOLO", "Articolo", 35) +
                     colonna(3, "DESCRIZIONEARTICOLO", "Descrizione", 80) + colonna(4, "QUANTITAFABB", "Fabbisogno", 25, 2))},
         {QStringLiteral("UnitaLav.LST"),
          layout(QStringLiteral("Unità di lavorazione {UNITALAVBARCODE} / {UNITALAVPSTKBARCODE}"),
                 QStringLiteral("Intestazione1=Cliente {CLIENTECODICE} {CLIENTERAGSOC} - Ordine {NDOCUMENTO} del "
                                "{DATADOCUMENTO}\nIntestazione2=Prodotto {PRODOTTOCODICE} {PRODOTTODESCRIZIONE}\n"
                                "Intestazione3=Componente {COMPONENTECODICE} {COMPONENTEDESCRIZIONE} da produrre "
                                "{COMPONENTEQTADAPROD}, verghe {TOTVERGHE}\n"),
                 colonna(1, "NRIGA", "N.", 10) + colonna(2, "CATENACOMPCODICE", "Consuma", 35) +
                     colonna(3, "CATENACOMPDESCRIZIONE", "Descrizione", 60) +
                     colonna(4, "CATENALAVDESCRIZIONE", "Lavorazione", 40) + colonna(5, "CATENALAVBARCODE", "Barcode", 35))}});
    // The label: plain text lines with the tags, a printer's own commands
    // would stand around them.
    const QString etichetta = QDir(cartellaBin).filePath(QStringLiteral("Report/StEticLancio.TXT"));
    // A label already there is kept, with whatever was changed in it. If the file cannot be opened
    // the label is passed over and the data are still loaded. The bytes go out as they stand,
    // without conversion, so the text keeps to plain ASCII ("Q.ta" and not an accented word).
    if (!QFile::exists(etichetta)) {
        QFile f(etichetta);
        if (f.open(QIODevice::WriteOnly))
            f.write("LANCIO <BARCODELAVORAZIONE>\n"
                    "Ordine <NDOCUMENTO> del <DATADOCUMENTO> - consegna <DATACONSEGNA>\n"
                    "<RAGSOC1>\n<RAGSOC2>\n"
                    "<CODICEARTICOLO> <DESCRIZIONEARTICOLO>\n"
                    "Lav. <LAVORAZIONE> <DESCRIZIONELAVORAZIONE> - Q.ta <QUANTITATOT>\n");
    }
}

} // namespace

// Relies on data loaded before it: the line ORDC1, the customer C0001, the supplier F0001 and the
// articles MP-TESSUTO, MP-BOTTONI, PF-GIACCA and PF-GILET, which it uses but does not create.
void CaricaLanciOrdiniDemo(plat::Database& ditta, const QString& cartellaBin)
{
    modelli(cartellaBin);
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Both tests come before the first insert, so these returns need no commit. KIT-DIVISA is
    // written in the same transaction as the rest, so finding it means that an earlier run went
    // through to its end.
    if (!w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC1'"), {})) return;
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'KIT-DIVISA'"), {})) return;
    const QDate oggi = QDate::currentDate();

    w.inserisci("CDCOSTO", {{QStringLiteral("CODICE"), 1}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Reparto taglio")}});
    w.inserisci("CDCOSTO", {{QStringLiteral("CODICE"), 2}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Confezione")}});
    // The tuples in a braced list must all have one type, so a step without a cost centre is
    // marked with 0 here and turned into a null value on insert. KT-IMBALLO, KT-FILATO and
    // KT-TESSUTO are such steps.
    for (const auto& [codice, descrizione, cdc] :
         {std::tuple{"KT-TAGLIO", "Taglio", 1}, std::tuple{"KT-CUCITO", "Cucitura", 2}, std::tuple{"KT-IMBALLO", "Imballo", 0},
          std::tuple{"KT-FILATO", "Filatura", 0}, std::tuple{"KT-TESSUTO", "Tessitura", 0}})
        w.inserisci("LAVORAZ", {{QStringLiteral("CODICE"), QString::fromLatin1(codice)},
                                {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(descrizione)},
                                {QStringLiteral("CENTRODICOSTO"), cdc ? QVariant(cdc) : QVariant()}});
    for (const auto& [codice, descrizione, tipo] :
         {std::tuple{"KIT-DIVISA", "Divisa da lavoro (kit)", "F"}, std::tuple{"GR-LANA", "Lana grezza", "C"},
          std::tuple{"SL-FILATO", "Filato di lana", "C"}})
        InserisciArticoloDemo(w, QString::fromLatin1(codice), QVariant(),
                              {{QStringLiteral("DESCRIZIONE1"), QString::fromUtf8(descrizione)},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("TIPOARTICOLO"), QString::fromLatin1(tipo)},
                               {QStringLiteral("CODIVA"), 22}});
    // Quantities for one kit: 2 of cloth and 6 buttons. The rows of the first order below are
    // these multiplied by three, so change them together.
    int nriga = 0;
    for (const auto& [componente, descrizione, quantita] :
         {std::tuple{"MP-TESSUTO", "Tessuto lana fredda", 2.0}, std::tuple{"MP-BOTTONI", "Bottoni corozo", 6.0}})
        w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("KIT-DIVISA")},
                                {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("0")},
                                {QStringLiteral("NRIGA"), ++nriga},
                                {QStringLiteral("CODICECOMPONENTE"), QString::fromLatin1(componente)},
                                {QStringLiteral("DESCRIZIONECOMPONENTE"), QString::fromLatin1(descrizione)},
                                {QStringLiteral("QUANTITACOMPONENTE"), quantita}});
    // A step of an article's cycle with its components (code, scrap %).
    const auto passo = [&](const char* articolo, int sequenza, const char* lavorazione, bool terminale,
                           std::initializer_list<std::pair<const char*, double>> componenti) {
        // The number drawn here links the step's DISTART rows to it through IDDISTLAV, so the step
        // is inserted before its components.
        const qint64 id = w.generatore("IDDISTLAVCOUNTER");
        w.inserisci("DISTLAV", {{QStringLiteral("ID"), id},
                                {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(articolo)},
                                {QStringLiteral("SEQUENZA"), sequenza},
                                {QStringLiteral("CODICELAVORAZIONE"), QString::fromLatin1(lavorazione)},
                                {QStringLiteral("CHECKFINE"), terminale ? QStringLiteral("1") : QStringLiteral("0")},
                                {QStringLiteral("NOTE"), QStringLiteral("Seguire la scheda tecnica")}});
        // Components are numbered from 1 again within each step. Each gets the quantity 2, and
        // only the scrap percentage varies.
        int n = 0;
        for (const auto& [c, scarto] : componenti)
            w.inserisci("DISTART", {{QStringLiteral("IDDISTLAV"), id},
                                    {QStringLiteral("SEQUENZA"), ++n},
                                    {QStringLiteral("CODICECOMPONENTE"), QString::fromLatin1(c)},
                                    {QStringLiteral("QUANTITA"), 2.0},
                                    {QStringLiteral("PERCSCARTO"), scarto}});
        return id;
    };
    // The steps are numbered by tens, which leaves room to put one in between. Only KT-IMBALLO is
    // terminal, and KT-CUCITO has no components, so it gets no DISTART rows. The cloth is used
    // twice, with 2 and with 3 percent of scrap, and has a cycle of its own below, so the kit's
    // cycle reaches down to a second level.
    passo("KIT-DIVISA", 10, "KT-TAGLIO", false, {{"MP-TESSUTO", 2}});
    passo("KIT-DIVISA", 20, "KT-CUCITO", false, {});
    passo("KIT-DIVISA", 30, "KT-IMBALLO", true, {{"MP-TESSUTO", 3}, {"MP-BOTTONI", 0}});
    // The cloth is spun, then woven: a chain of two steps.
    passo("MP-TESSUTO", 10, "KT-FILATO", false, {{"GR-LANA", 0}});
    passo("MP-TESSUTO", 20, "KT-TESSUTO", false, {{"SL-FILATO", 0}});

    // Inserts an order's head, dated today with delivery in 14 days, and returns its ID for the
    // rows. SERDOC is the line followed by the ID filled with zeros to five digits: 42 gives
    // ORDC100042. A longer ID is not cut.
    const auto ordine = [&](const QString& numero, const QString& note) {
        const qint64 id = w.generatore("IDORDCCOUNTER");
        w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                             {QStringLiteral("LINEA"), QStringLiteral("ORDC1")},
                             {QStringLiteral("DATADOCUMENTO"), oggi},
                             {QStringLiteral("NDOCUMENTO"), numero},
                             {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OCL")},
                             {QStringLiteral("CODICECLIENTE"), QStringLiteral("C0001")},
                             {QStringLiteral("RAGSOCDEST"), QStringLiteral("Officine Meccaniche Bianchi e Figli di Torino")},
                             {QStringLiteral("INDIRIZZODEST"), QStringLiteral("Via Po 12")},
                             {QStringLiteral("CITTADEST"), QStringLiteral("Torino")},
                             {QStringLiteral("NOTE"), note},
                             {QStringLiteral("OPERATORE"), 1},
                             {QStringLiteral("FATTURATO"), 0},
                             {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                             {QStringLiteral("SCARICATO"), 0},
                             {QStringLiteral("SERDOC"), QStringLiteral("ORDC1%1").arg(id, 5, 10, QLatin1Char('0'))},
                             {QStringLiteral("DATACONSEGNA"), oggi.addDays(14)}});
        return id;
    };
    // Inserts one order row under the given head; the caller numbers the rows. A null article with
    // quantity 0 makes a row of text only.
    const auto riga = [&](qint64 id, int n, const QVariant& articolo, const QString& descrizione, double quantita) {
        w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), n},
                                  {QStringLiteral("CODICEARTICOLO"), articolo},
                                  {QStringLiteral("DESCRIZIONE"), descrizione},
                                  {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                  {QStringLiteral("QUANTITAINCIFRE"), quantita}});
    };
    // The kit order: three uniforms of the kit.
    const QString testa = warf::distinta::ComponiTestataKit(warf::distinta::TipoTestataKit::SenzaPrezzi, QStringLiteral("KIT-DIVISA"),
                                                            QStringLiteral("0"), QStringLiteral("3"));
    // On the order a kit is a block of rows: a head composed from code, extension and quantity,
    // the components, and a closing row of asterisks. The components carry totals for three kits:
    // 3 x 2 = 6 of cloth and 3 x 6 = 18 buttons.
    const qint64 kit = ordine(QStringLiteral("9101"), QStringLiteral("Kit divise"));
    riga(kit, 1, QVariant(), testa, 0);
    riga(kit, 2, QStringLiteral("MP-TESSUTO"), QStringLiteral("Tessuto lana fredda"), 6);
    riga(kit, 3, QStringLiteral("MP-BOTTONI"), QStringLiteral("Bottoni corozo"), 18);
    riga(kit, 4, QVariant(), QStringLiteral("***"), 0);
    // The jacket order, for the work units.
    const qint64 giacche = ordine(QStringLiteral("9102"), QStringLiteral("Giacche"));
    riga(giacche, 1, QStringLiteral("PF-GIACCA"), QStringLiteral("Giacca sartoriale finita"), 4);
    riga(giacche, 2, QStringLiteral("PF-GILET"), QStringLiteral("Gilet sartoriale finito"), 2);

    // The outside processor's operators and a launched order whose terminal
    // steps they closed, one suspended and half brought back.
    w.inserisci("OPERATOR", {{QStringLiteral("CODICE"), 51},
                             {QStringLiteral("DESCRIZIONE"), QStringLiteral("Terzista Rossi")},
                             {QStringLiteral("FORNITORE_COLLEGATO"), QStringLiteral("F0001")}});
    // This operator has no supplier of his own; the link to F0001 runs through his superior,
    // operator 51.
    w.inserisci("OPERATOR", {{QStringLiteral("CODICE"), 52},
                             {QStringLiteral("DESCRIZIONE"), QStringLiteral("Aiutante Rossi")},
                             {QStringLiteral("CODICEOPERATOREPADRE"), 51}});
    // The head of the kit is the only row here. What matters in this order are the launches below,
    // which refer to it by its ID.
    const qint64 lanciato = ordine(QStringLiteral("9103"), QStringLiteral("Divise terzista"));
    riga(lanciato, 1, QVariant(), testa, 0);
    // giorni counts from today, so the closing times stay recent whenever the demo is built: -2 is
    // the day before yesterday, 0 is today, each at 17:30. The rows cover both operators, 51 once
    // and 52 twice.
    const struct {
        const char* stato;
        int operatore;
        int giorni;
        double lavorata, rientrata;
    } chiusi[] = {{"Chiusa", 51, -2, 3, 0}, {"Chiusa", 52, -1, 2, 0}, {"Sospesa", 52, 0, 4, 2}};
    for (const auto& c : chiusi) {
        // The launch and its barcode record share this number, as ID in LANCI and as IDLAVORAZIONE
        // in BARCODEUNICILAV. Order, article, step and quantity are written to both and have to
        // agree.
        const qint64 id = w.generatore("IDLANCICOUNTER");
        w.inserisci("LANCI", {{QStringLiteral("ID"), id},
                              {QStringLiteral("ORDINE"), lanciato},
                              {QStringLiteral("CODICEARTICOLO"), QStringLiteral("KIT-DIVISA")},
                              {QStringLiteral("LAVORAZIONE"), QStringLiteral("KT-IMBALLO")},
                              {QStringLiteral("QUANTITA"), 3.0}});
        // The barcode is LAV and the ID filled with zeros to nine digits, so 7 gives LAV000000007.
        // TERMINALE is 1 because KT-IMBALLO is the terminal step in the kit's cycle above.
        w.inserisci("BARCODEUNICILAV",
                    {{QStringLiteral("IDLAVORAZIONE"), id},
                     {QStringLiteral("BARCODELAVORAZIONE"), QStringLiteral("LAV%1").arg(id, 9, 10, QLatin1Char('0'))},
                     {QStringLiteral("ORDINE"), lanciato},
                     {QStringLiteral("CLIENTE"), QStringLiteral("C0001")},
                     {QStringLiteral("CODICEARTICOLO"), QStringLiteral("KIT-DIVISA")},
                     {QStringLiteral("LAVORAZIONE"), QStringLiteral("KT-IMBALLO")},
                     {QStringLiteral("QUANTITA"), 3.0},
                     {QStringLiteral("QUANTITALAVORATA"), c.lavorata},
                     {QStringLiteral("QSOSPESARIENTRATA"), c.rientrata},
                     {QStringLiteral("STATUS"), QString::fromLatin1(c.stato)},
                     {QStringLiteral("TERMINALE"), 1},
                     {QStringLiteral("ULTIMOOPERATORE"), c.operatore},
                     {QStringLiteral("DATAORACHIUSURA"), QDateTime(oggi.addDays(c.giorni), QTime(17, 30))}});
    }
    // Until here nothing of the data is kept: a statement that fails earlier leaves the archive
    // without KIT-DIVISA, and the next run starts again from the beginning. The files written at
    // the start stay in either case.
    tr.commit();
}

} // namespace warfdemo
