/*
 * Builds a chain of serial numbers on top of the incoming notes already in the archive. Up to
 * three note rows are read first and supply the article, supplier and unit value of three serials,
 * of which one is then sold on an invoice, one consumed by a production launch and one left in
 * stock with a lot. A further incoming note with serials and a transport note without any follow.
 * Stock changes go through one lambda that writes the movement and the article's progressive
 * together. All of it shares one transaction, committed at the end or, with nothing written, at
 * the early return.
 */
#include "demo/SerialiDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// One row of an incoming note together with the header data the serials copy. The ID and row
// number point back to the note, quantity and amount are those of the whole row, and an empty
// extension means the article has none.
struct RigaCarico {
    qint64 id = 0;
    int nriga = 0;
    QString articolo, estensione, descrizione, fornitore, ragsoc, numero;
    QDate data;
    double quantita = 0, importo = 0;
};

} // namespace

// Expects an archive without these serials: their numbers are constants, and nothing here looks
// for rows of an earlier run. The incoming notes, the customers and a line of type FT have to be
// loaded beforehand, since the data is derived from them.
void CaricaSerialiDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);

    // The rows of the incoming notes, oldest first.
    std::vector<RigaCarico> righe;
    {
        // A statement of its own, because Scrittura returns either one row or one column, and here
        // several columns of several rows are needed. The block ends its life before the writing
        // starts.
        plat::Statement s(&ditta, &tr);
        // The extension comes last in the select and is read as field 10; the fields are read by
        // position, so a column added in the middle shifts the ones after it. The outer join keeps
        // notes whose supplier is not in the register, with no company name.
        s.setSql(QStringLiteral(
            "SELECT D.ID, R.NRIGA, R.CODICEARTICOLO, R.DESCRIZIONE, D.CODICEFORNITORE, F.RAGSOC, D.NDOCUMENTO, "
            "D.DATADOCUMENTO, R.QUANTITAINCIFRE, R.IMPORTO, R.ESTENSIONECODICE FROM DDTCAR D JOIN RIGHEDDTCAR R ON R.CODICEDOCUMENTO = D.ID "
            "LEFT JOIN FORNITO F ON F.CODICE = D.CODICEFORNITORE WHERE R.CODICEARTICOLO IS NOT NULL ORDER BY D.ID, R.NRIGA"));
        s.execQuery();
        // The select itself has no limit; the loop stops fetching once three rows are held, or
        // earlier when the notes have fewer.
        for (; !s.eof() && righe.size() < 3; s.next()) {
            RigaCarico r;
            r.id = s.field(0).asInt64();
            r.nriga = s.field(1).asInteger();
            r.articolo = s.field(2).asString().trimmed();
            r.descrizione = s.field(3).asString();
            r.fornitore = s.field(4).asString().trimmed();
            r.ragsoc = s.field(5).asString();
            r.numero = s.field(6).asString().trimmed();
            r.data = s.field(7).asDate();
            r.quantita = s.field(8).asFloat();
            r.importo = s.field(9).asFloat();
            r.estensione = s.field(10).asString().trimmed();
            righe.push_back(r);
        }
        s.close();
    }
    const auto linea = w.riga(QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'FT' ORDER BY NOME"), {});
    // Without an incoming row there is no article to give a serial to, and without an FT line no
    // invoice to sell it on. Nothing has been written and no generator advanced at this point, so
    // the commit merely ends the transaction.
    if (righe.empty() || !linea) {
        tr.commit();
        return;
    }
    const QString lineaFattura = (*linea)[0].asString().trimmed();
    const auto primo = w.riga(QStringLiteral("SELECT FIRST 1 CODICE FROM CLIENTI ORDER BY CODICE"), {});
    // With no customer in the register this stays an invalid QVariant, which goes into the
    // customer columns further down in place of a code.
    const QVariant cliente = primo ? QVariant((*primo)[0].asString().trimmed()) : QVariant();
    const QDate oggi = QDate::currentDate();

    // Turns empty text into NULL for optional columns. The fields were trimmed on reading, so a
    // NULL or blank extension in the note is written back as NULL, not as an empty string.
    auto testoONull = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    // The next number of the line in the date's year, four digits, as the
    // editors number it: a demo document never stops the line's numbering
    // (a number that is no number does, or restarts it at a number in use).
    auto prossimoNumero = [&](const char* tabella, const QString& lineaDoc, const QDate& data) {
        // The numbers are text, and MAX compares them as text; that equals numeric order only
        // because the pattern admits exactly four digits. With "0007", "0012" and "A15" in the
        // year, the last is ignored and the result is "0013".
        const auto r = w.riga(QStringLiteral("SELECT MAX(NDOCUMENTO) FROM %1 WHERE LINEA = :LINEA AND "
                                             "NDOCUMENTO SIMILAR TO '[0-9]{4}' AND DATADOCUMENTO BETWEEN :DAL AND :AL")
                                  .arg(QLatin1String(tabella)),
                              {{QStringLiteral("LINEA"), lineaDoc},
                               {QStringLiteral("DAL"), QDate(data.year(), 1, 1)},
                               {QStringLiteral("AL"), QDate(data.year(), 12, 31)}});
        // MAX returns a row even when no document matches, with NULL in it, so the null test is
        // what makes the first number of a year "0001".
        const qint64 n = r && !(*r)[0].isNull() ? (*r)[0].asString().toLongLong() : 0;
        return QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
    };
    // A movement of the head office carrying the serial; the article's
    // progressive of the newest opening follows it, so that the stock
    // still agrees with the movements.
    auto movimento = [&](const QString& seriale, const RigaCarico& r, bool carico, const QDate& data,
                         const QVariant& cliente, const QVariant& fornitore, const QString& info1,
                         const QString& operazione, double quantita = 1) {
        // The causale follows from the direction: CA for a load, SV for an unload. The parameter
        // named cliente hides the outer variable of that name, so a caller that wants the customer
        // on the movement has to pass it.
        w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), carico ? QStringLiteral("CA") : QStringLiteral("SV")},
                               {QStringLiteral("DATA"), data},
                               {QStringLiteral("NOMEOPERAZIONE"), operazione},
                               {QStringLiteral("CODICEARTICOLO"), r.articolo},
                               {QStringLiteral("ESTENSIONECODICEART"), testoONull(r.estensione)},
                               {QStringLiteral("QUANTITA"), quantita},
                               {QStringLiteral("NUMEROSERIALE"), seriale},
                               {QStringLiteral("CODICECLIENTE"), cliente},
                               {QStringLiteral("CODICEFORNITORE"), fornitore},
                               {QStringLiteral("INFO1"), testoONull(info1)}});
        // Only the direction decides the columns: a load of 3 adds 3 to the present and purchased
        // quantities, an unload of 1 takes 1 from the present and adds 1 to the sold. An unload
        // for production therefore counts in QVENDUTA too. The subselect confines the update to
        // the newest opening of warehouse 1; an article without a progressive row there gets the
        // movement alone.
        w.esegui(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = COALESCE(QUANTITAPRESENTE, 0) + :PRESENTE, "
                                "QACQUISTATA = COALESCE(QACQUISTATA, 0) + :ACQUISTATA, "
                                "QVENDUTA = COALESCE(QVENDUTA, 0) + :VENDUTA WHERE MAGAZZINO = 1 AND CODICE = :CODICE "
                                "AND COALESCE(ESTENSIONE, '') = :EST AND IDAPERTURA = (SELECT MAX(P.IDAPERTURA) FROM "
                                "PROGMAG P WHERE P.MAGAZZINO = 1 AND P.CODICE = :CODICE AND COALESCE(P.ESTENSIONE, '') = :EST)"),
                 {{QStringLiteral("PRESENTE"), carico ? quantita : -quantita},
                  {QStringLiteral("ACQUISTATA"), carico ? quantita : 0},
                  {QStringLiteral("VENDUTA"), carico ? 0 : quantita},
                  {QStringLiteral("CODICE"), r.articolo},
                  {QStringLiteral("EST"), r.estensione}});
    };
    // Creates a serial of one piece and books its load, dated like the note it came from. The
    // unloaded quantity given here only fills the serial's own columns: a caller that passes 1 for
    // it also has to write the unload movement, as is done below for SN000001 and SN000002.
    auto seriale = [&](const QString& numero, const RigaCarico& r, double qcar, double qscar, const QVariant& lotto) {
        // The unit value is the row's amount divided by its quantity, so a row of 4 pieces for 50
        // gives 12.5. A row without quantity gives 0 instead of a division by zero.
        const double valore = r.quantita != 0 ? r.importo / r.quantita : 0;
        w.inserisci("SERIALI", {{QStringLiteral("ID"), w.generatore("IDSERIALICOUNTER")},
                                {QStringLiteral("SERIALE"), numero},
                                {QStringLiteral("DATACREAZIONE"), r.data},
                                {QStringLiteral("LINEACREAZIONE"), QStringLiteral("DCAR1")},
                                {QStringLiteral("IDDOCCREAZIONE"), r.id},
                                {QStringLiteral("NRIGACREAZIONE"), r.nriga},
                                {QStringLiteral("IDLOTTO"), lotto},
                                {QStringLiteral("CODICEARTICOLO"), r.articolo},
                                {QStringLiteral("ESTENSIONE"), testoONull(r.estensione)},
                                {QStringLiteral("DATADOC"), r.data},
                                {QStringLiteral("NUMERODOC"), r.numero},
                                {QStringLiteral("CODICEFORN"), r.fornitore},
                                {QStringLiteral("RAGSOC"), r.ragsoc},
                                {QStringLiteral("DESCRIZIONEARTICOLO"), r.descrizione},
                                {QStringLiteral("QUANTITA"), 1},
                                {QStringLiteral("QCAR_TMP"), qcar},
                                {QStringLiteral("QSCAR_TMP"), qscar},
                                {QStringLiteral("QCAR"), qcar},
                                {QStringLiteral("QSCAR"), qscar},
                                {QStringLiteral("VALORE_INIZIALE"), valore},
                                {QStringLiteral("VALORE_TMP"), valore},
                                {QStringLiteral("MATERIALEINCONTOLAVORO"), 0}});
        movimento(numero, r, true, r.data, QVariant(), r.fornitore, QString(), QStringLiteral("Carico da fornitore"));
    };

    // Three units of the first rows; the third with a lot.
    const RigaCarico& r1 = righe[0];
    // Rows are shared when fewer than three were read: with two, the second and third serial both
    // use the second row; with one, all three use the same. These are references into the vector,
    // so it must not grow from here on.
    const RigaCarico& r2 = righe[righe.size() > 1 ? 1 : 0];
    const RigaCarico& r3 = righe.back();
    // The ID is drawn first because both the lot and the third serial need it. The lot's code and
    // its expiry derive from the note's date: a note of 2023 gives "LOTTO-2023", expiring two
    // years after the note.
    const qint64 idLotto = w.generatore("IDLOTTICOUNTER");
    w.inserisci("LOTTI", {{QStringLiteral("ID"), idLotto},
                          {QStringLiteral("CODICEARTICOLO"), r3.articolo},
                          {QStringLiteral("CODICEFORNITORE"), r3.fornitore},
                          {QStringLiteral("ANNOCREAZIONE"), r3.data.year()},
                          {QStringLiteral("CODICELOTTO"), QStringLiteral("LOTTO-%1").arg(r3.data.year())},
                          {QStringLiteral("DATASCADENZA"), r3.data.addYears(2)}});
    // The two figures are loaded and unloaded quantity. The first two serials are marked as gone
    // at once, and their unloads follow below; the third has nothing unloaded and remains
    // available.
    seriale(QStringLiteral("SN000001"), r1, 1, 1, QVariant());
    seriale(QStringLiteral("SN000002"), r2, 1, 1, QVariant());
    seriale(QStringLiteral("SN000003"), r3, 1, 0, idLotto);

    // The first unit sold on the first invoice of the sales line (a new one
    // when the line has none).
    const auto esistente = w.riga(QStringLiteral("SELECT FIRST 1 ID, CODICECLIENTE FROM FATTURE WHERE LINEA = :LINEA ORDER BY ID"),
                                  {{QStringLiteral("LINEA"), lineaFattura}});
    qint64 idFattura = 0;
    QVariant clienteFattura = cliente;
    // The sale has to name the customer of the invoice it sits on, so an existing invoice's
    // customer replaces the first one of the register, even when that invoice has none.
    if (esistente) {
        idFattura = (*esistente)[0].asInt64();
        clienteFattura = (*esistente)[1].isNull() ? QVariant() : QVariant((*esistente)[1].asString().trimmed());
    } else {
        // The new header takes today's date, and the same date goes to the numbering, so that
        // number and document belong to the same year.
        idFattura = w.generatore("IDFATTURECOUNTER");
        w.inserisci("FATTURE", {{QStringLiteral("ID"), idFattura},
                                {QStringLiteral("LINEA"), lineaFattura},
                                {QStringLiteral("DATADOCUMENTO"), oggi},
                                {QStringLiteral("NDOCUMENTO"), prossimoNumero("FATTURE", lineaFattura, oggi)},
                                {QStringLiteral("CODICECLIENTE"), cliente}});
    }
    // The sale is appended after the invoice's existing rows: with rows up to 3 it becomes row 4,
    // and on a new invoice the COALESCE gives 0 and the row is 1.
    const auto ultima = w.riga(QStringLiteral("SELECT COALESCE(MAX(NRIGA), 0) FROM RIGHE WHERE CODICEFATTURA = :ID"),
                               {{QStringLiteral("ID"), idFattura}});
    w.inserisci("RIGHE", {{QStringLiteral("CODICEFATTURA"), idFattura},
                          {QStringLiteral("NRIGA"), (ultima ? (*ultima)[0].asInteger() : 0) + 1},
                          {QStringLiteral("CODICEARTICOLO"), r1.articolo},
                          {QStringLiteral("DESCRIZIONE"), r1.descrizione},
                          {QStringLiteral("QUANTITA"), 1},
                          {QStringLiteral("IMPORTO"), 39.90},
                          {QStringLiteral("SERIALE"), QStringLiteral("SN000001")}});
    // This is the unload that matches the unloaded quantity already stored in SN000001; it carries
    // the same serial number, customer and article as the invoice.
    movimento(QStringLiteral("SN000001"), r1, false, oggi, clienteFattura, QVariant(), QString(), QStringLiteral("Vendita"));

    // The second unit is the material of a launch; its product has its own
    // serial, loaded by the launch.
    const qint64 codice = w.generatore("CODICESTOPRODUZCOUNTER");
    // Two separate keys: the launch's code ties its header to the product row, while this one
    // joins the product row (IDLANCIOMATER) to the materials it consumes (IDLANCIO).
    const qint64 gruppo = w.generatore("IDLANCIOPRODUZ");
    w.inserisci("STOPRODUZ", {{QStringLiteral("CODICE"), codice},
                              {QStringLiteral("DATA"), oggi},
                              {QStringLiteral("TITOLO"), QStringLiteral("Confezione su misura")},
                              {QStringLiteral("MAGAZZINO"), 1},
                              {QStringLiteral("STATUS"), QStringLiteral("1")}});
    w.inserisci("RSTOPRODUZ", {{QStringLiteral("CODICEPRODUZ"), codice},
                               {QStringLiteral("NRIGA"), 1},
                               {QStringLiteral("IDLANCIOMATER"), gruppo},
                               {QStringLiteral("ARTICOLO"), r2.articolo},
                               {QStringLiteral("SERIALE"), QStringLiteral("PF000001")},
                               {QStringLiteral("QUANTITARICHIESTA"), 1},
                               {QStringLiteral("VALORE_UNITARIO_DA_COMANDA"), 25.0}});
    // The material is valued by the same division, with the same zero guard, as the serial
    // SN000002 itself, so the two agree. Changing one formula means changing the other.
    w.inserisci("STOPRODUZMATER", {{QStringLiteral("ID"), w.generatore("IDSTOPRODUZMATERCOUNTER")},
                                   {QStringLiteral("IDLANCIO"), gruppo},
                                   {QStringLiteral("CODICEPRODUZ"), codice},
                                   {QStringLiteral("CODICEMATER"), r2.articolo},
                                   {QStringLiteral("SERIALE"), QStringLiteral("SN000002")},
                                   {QStringLiteral("QUANTITA"), 1},
                                   {QStringLiteral("VALORE"), r2.quantita != 0 ? r2.importo / r2.quantita : 0}});
    // The launch is named in INFO1 as "RIFL" followed by its code, "RIFL12" for launch 12. The
    // unload of the material and the load of the product carry the same text, which links the two
    // movements.
    movimento(QStringLiteral("SN000002"), r2, false, oggi, QVariant(), QVariant(), QStringLiteral("RIFL") + QString::number(codice),
              QStringLiteral("Scarico produzione"));
    // Written directly and not through the lambda above, which would fill in an incoming note and
    // a supplier and book a supplier load. The value of 25 repeats the unit value in the launch's
    // product row.
    w.inserisci("SERIALI", {{QStringLiteral("ID"), w.generatore("IDSERIALICOUNTER")},
                            {QStringLiteral("SERIALE"), QStringLiteral("PF000001")},
                            {QStringLiteral("DATACREAZIONE"), oggi},
                            {QStringLiteral("CODICEARTICOLO"), r2.articolo},
                            {QStringLiteral("ESTENSIONE"), testoONull(r2.estensione)},
                            {QStringLiteral("DESCRIZIONEARTICOLO"), QStringLiteral("Prodotto finito su misura")},
                            {QStringLiteral("QUANTITA"), 1},
                            {QStringLiteral("QCAR_TMP"), 1},
                            {QStringLiteral("QSCAR_TMP"), 0},
                            {QStringLiteral("VALORE_INIZIALE"), 25.0},
                            {QStringLiteral("VALORE_TMP"), 25.0},
                            {QStringLiteral("MATERIALEINCONTOLAVORO"), 1}});
    // Product and material share the article, so the launch leaves its present quantity where it
    // was: minus 1 for SN000002, plus 1 here. The purchased and sold quantities both rise by 1.
    movimento(QStringLiteral("PF000001"), r2, true, oggi, QVariant(), QVariant(), QStringLiteral("RIFL") + QString::number(codice),
              QStringLiteral("Carico produzione"));

    // An incoming note whose rows carry their serials, ten days ago, not
    // moved yet: the first serial keeps the unit value of its row (3 pieces
    // at 6,67) with four decimals, 6,6667, so that the serial check finds it
    // and regularises it; and a
    // transport note of today with a row of the same article and no serial,
    // for the proposal.
    const auto dettagli = w.riga(QStringLiteral("SELECT FIRST 1 CODIVA, UDM FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = :ID "
                                                "AND NRIGA = :NRIGA"),
                                 {{QStringLiteral("ID"), r1.id}, {QStringLiteral("NRIGA"), r1.nriga}});
    // The VAT code and unit of measure are taken from the original row so that the new rows fit
    // the article; a missing value stays NULL. They are used both for the incoming note and for
    // the transport note.
    const QVariant codIva = dettagli && !(*dettagli)[0].isNull() ? QVariant((*dettagli)[0].asString().trimmed()) : QVariant();
    const QVariant udm = dettagli && !(*dettagli)[1].isNull() ? QVariant((*dettagli)[1].asString().trimmed()) : QVariant();
    // The copy keeps the article and its extension, which the movements need. Its row number,
    // quantity and amount are still those of the original row, so the loop below supplies its own.
    RigaCarico nuova = r1;
    nuova.id = w.generatore("IDDDTCARCOUNTER");
    nuova.data = oggi.addDays(-10);
    // The date must be set before the number, as the numbering looks at the date's year: run on 5
    // January, the note is dated 26 December and continues the previous year's numbers.
    nuova.numero = prossimoNumero("DDTCAR", QStringLiteral("DCAR1"), nuova.data);
    // The total is the sum of the three rows below, 20.01 + 10 + 8 = 38.01, and has to follow any
    // change to them.
    w.inserisci("DDTCAR", {{QStringLiteral("ID"), nuova.id},
                           {QStringLiteral("LINEA"), QStringLiteral("DCAR1")},
                           {QStringLiteral("DATADOCUMENTO"), nuova.data},
                           {QStringLiteral("DATAARRIVOMERCE"), nuova.data},
                           {QStringLiteral("NDOCUMENTO"), nuova.numero},
                           {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTA")},
                           {QStringLiteral("OPERATORE"), 1},
                           {QStringLiteral("CODICEFORNITORE"), testoONull(r1.fornitore)},
                           {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                           {QStringLiteral("SCARICATO"), 0},
                           {QStringLiteral("FATTURATO"), 0},
                           {QStringLiteral("TOTALEIMPONIBILE"), 38.01},
                           {QStringLiteral("COLLI"), 3}});
    // Price and serial value are kept apart on purpose of the first row: 3 × 6.6667 is 20.0001
    // against an amount of 20.01. In the other two they agree (1 × 10 and 2 × 4). Setting the
    // first value to 6.67 would take away the difference.
    const struct {
        const char* seriale;
        double quantita, prezzo, importo, valore;
    } righeSeriali[] = {{"SC000001", 3, 6.67, 20.01, 6.6667}, {"SC000002", 1, 10.0, 10.0, 10.0}, {"SC000003", 2, 4.0, 8.0, 4.0}};
    int nriga = 0;
    for (const auto& x : righeSeriali) {
        // The counter numbers the note's rows from 1 and also goes into the serial's
        // NRIGACREAZIONE, so the serial points at the very row that carries it.
        ++nriga;
        const QString numero = QString::fromLatin1(x.seriale);
        w.inserisci("RIGHEDDTCAR", {{QStringLiteral("CODICEDOCUMENTO"), nuova.id},
                                    {QStringLiteral("NRIGA"), nriga},
                                    {QStringLiteral("CODICEARTICOLO"), r1.articolo},
                                    {QStringLiteral("ESTENSIONECODICE"), testoONull(r1.estensione)},
                                    {QStringLiteral("DESCRIZIONE"), r1.descrizione},
                                    {QStringLiteral("UDM"), udm},
                                    {QStringLiteral("QUANTITAINCIFRE"), x.quantita},
                                    {QStringLiteral("PREZZOUNITARIO"), x.prezzo},
                                    {QStringLiteral("IMPORTO"), x.importo},
                                    {QStringLiteral("CODIVA"), codIva},
                                    {QStringLiteral("SERIALE"), numero}});
        // The lambda for single units does not fit here: a serial of this note covers the row's
        // whole quantity, such as 3 pieces under SC000001, and takes its value from the table
        // instead of a division.
        w.inserisci("SERIALI", {{QStringLiteral("ID"), w.generatore("IDSERIALICOUNTER")},
                                {QStringLiteral("SERIALE"), numero},
                                {QStringLiteral("DATACREAZIONE"), nuova.data},
                                {QStringLiteral("LINEACREAZIONE"), QStringLiteral("DCAR1")},
                                {QStringLiteral("IDDOCCREAZIONE"), nuova.id},
                                {QStringLiteral("NRIGACREAZIONE"), nriga},
                                {QStringLiteral("CODICEARTICOLO"), r1.articolo},
                                {QStringLiteral("ESTENSIONE"), testoONull(r1.estensione)},
                                {QStringLiteral("DATADOC"), nuova.data},
                                {QStringLiteral("NUMERODOC"), nuova.numero},
                                {QStringLiteral("CODICEFORN"), testoONull(r1.fornitore)},
                                {QStringLiteral("RAGSOC"), testoONull(r1.ragsoc)},
                                {QStringLiteral("DESCRIZIONEARTICOLO"), r1.descrizione},
                                {QStringLiteral("QUANTITA"), x.quantita},
                                {QStringLiteral("QCAR_TMP"), x.quantita},
                                {QStringLiteral("QSCAR_TMP"), 0},
                                {QStringLiteral("QCAR"), x.quantita},
                                {QStringLiteral("QSCAR"), 0},
                                {QStringLiteral("VALORE_INIZIALE"), x.valore},
                                {QStringLiteral("VALORE_TMP"), x.valore},
                                {QStringLiteral("MATERIALEINCONTOLAVORO"), 0}});
        // The quantity is passed explicitly because the default is one piece. Over the loop the
        // article's present quantity rises by 3 + 1 + 2 = 6.
        movimento(numero, nuova, true, nuova.data, QVariant(), testoONull(r1.fornitore), QString(),
                  QStringLiteral("Carico da fornitore"), x.quantita);
    }
    // A customer of the line's sales notes without an account: the
    // documents of the customers with an account stay as they were.
    const auto destinatario =
        w.riga(QStringLiteral("SELECT FIRST 1 D.CODICECLIENTE FROM DDT D JOIN CLIENTI C ON C.CODICE = D.CODICECLIENTE "
                              "WHERE D.LINEA = 'DDT1' AND C.CONTO IS NULL ORDER BY D.ID"),
               {});
    // When no DDT1 note has such a customer, the first customer of the register is used, which may
    // itself be NULL.
    const QVariant clienteDDT = destinatario ? QVariant((*destinatario)[0].asString().trimmed()) : cliente;
    const qint64 idDDT = w.generatore("IDDDTCOUNTER");
    w.inserisci("DDT", {{QStringLiteral("ID"), idDDT},
                        {QStringLiteral("LINEA"), QStringLiteral("DDT1")},
                        {QStringLiteral("DATADOCUMENTO"), oggi},
                        {QStringLiteral("DATAPARTENZAMERCE"), oggi},
                        {QStringLiteral("NDOCUMENTO"), prossimoNumero("DDT", QStringLiteral("DDT1"), oggi)},
                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTV")},
                        {QStringLiteral("OPERATORE"), 1},
                        {QStringLiteral("CODICECLIENTE"), clienteDDT},
                        {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                        {QStringLiteral("SCARICATO"), 0},
                        {QStringLiteral("FATTURATO"), 0},
                        {QStringLiteral("TOTALEIMPONIBILE"), 48.0},
                        {QStringLiteral("COLLI"), 1}});
    // Four pieces at 12.00 make the 48.00 of the header. The row names no serial and no movement
    // is written for it, so the stock is unchanged by this note.
    w.inserisci("RIGHEDDT", {{QStringLiteral("CODICEDOCUMENTO"), idDDT},
                             {QStringLiteral("NRIGA"), 1},
                             {QStringLiteral("CODICEARTICOLO"), r1.articolo},
                             {QStringLiteral("ESTENSIONECODICE"), testoONull(r1.estensione)},
                             {QStringLiteral("DESCRIZIONE"), r1.descrizione},
                             {QStringLiteral("UDM"), udm},
                             {QStringLiteral("QUANTITAINCIFRE"), 4},
                             {QStringLiteral("PREZZOUNITARIO"), 12.0},
                             {QStringLiteral("IMPORTO"), 48.0},
                             {QStringLiteral("CODIVA"), codIva}});
    // Everything written since the start becomes visible to other transactions only here, so the
    // movements, progressives and serials appear together.
    tr.commit();
}

} // namespace warfdemo
