/*
 * Fills an archive with customer orders inside one transaction. CaricaOrdiniDemo first prepares
 * the order lines, the Enter sequence and the price band, then passes each order of a fixed list
 * to ScriviOrdineDemo, and last applies the list-page settings, which add a row to an order
 * already written. One Scrittura on the same transaction carries the writes, so a later step finds
 * the rows of an earlier one. The preparation steps mostly look before they insert, but the orders
 * are inserted unconditionally: a second run would add them again.
 */
#include "demo/OrdiniDemo.h"

#include <QVariant>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warfdemo {

namespace {

using warf::ParametriSql;

// The order line of the demo documents and the one added here, tied to
// the head office.
const char* const kLineaOrdini = "ORDC1";
// ScriviOrdineDemo compares an order's line with this name to choose the document type, and
// preparaComandi uses it to find the order that receives the kit row.
const char* const kLineaDeposito = "ORDC2";
const char* const kTipoDeposito = "OCM";
// The customer-order causal of the demo warehouse data.
const char* const kCausale = "OC";
// Goes both into the new line's MAGAZZINOCOLLEGATO and into the order movements, so the line and
// the commitments speak of the same warehouse.
constexpr int kMagazzino = 1;

// Only the second order is committed to stock, so it alone produces order movements. The rows
// leave out the price flag, which defaults to true, and the orders leave out the reference, which
// is then stored as NULL.
std::vector<OrdineDemo> ordiniDemo()
{
    return {
        {kLineaOrdini, "C0001", false, {{"MAGL001", nullptr, 10}, {"CAMI001", "M", 4}}},
        {kLineaOrdini, "C0002", true, {{"MAGL002", nullptr, 3}, {"CINT001", nullptr, 2}}},
        {kLineaDeposito, "C0003", false, {{"SCAR040", "42", 5}}},
    };
}

// A null pointer becomes an invalid QVariant rather than an empty string, so a row without an
// extension stays distinct from one whose extension is blank.
QVariant testo(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// Rounds to cents, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double arrotonda2(double v) { return std::round(v * 100.0) / 100.0; }

// Only the presence of a row counts, not its content, which is why the queries passed here select
// a constant.
bool esiste(Scrittura& w, const QString& sql, const ParametriSql& p) { return w.riga(sql, p).has_value(); }

// The second order line and its type, and the order causal on the order
// types without a causal (when the archive holds the causal).
void preparaLinee(Scrittura& w)
{
    // The line and its type are tested separately, so an archive that holds one of them gets just
    // the other. A line already there keeps its own settings.
    const QString deposito = QString::fromLatin1(kLineaDeposito);
    if (!esiste(w, QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = :NOME"), {{QStringLiteral("NOME"), deposito}}))
        w.inserisci("LINEE", {{QStringLiteral("NOME"), deposito},
                              {QStringLiteral("TIPO"), QStringLiteral("ORDC")},
                              {QStringLiteral("TIPODOCDEF"), QString::fromLatin1(kTipoDeposito)},
                              {QStringLiteral("NCIFRENUMDOC"), 4},
                              {QStringLiteral("MAGAZZINOCOLLEGATO"), kMagazzino}});
    if (!esiste(w, QStringLiteral("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                {{QStringLiteral("TIPO"), QString::fromLatin1(kTipoDeposito)}}))
        w.inserisci("TIPIDOC", {{QStringLiteral("TIPODOCUMENTO"), QString::fromLatin1(kTipoDeposito)},
                                {QStringLiteral("LINEA"), deposito},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Ordine cliente magazzino")},
                                {QStringLiteral("COLLEGATOACLIOFOR"), QStringLiteral("C")},
                                {QStringLiteral("ATTIVO"), QStringLiteral("1")}});
    // COALESCE treats a NULL causal like an empty one, and a causal already set is left alone.
    // This must follow the inserts above: OCM is inserted without CAUMAG, its line ORDC2 has TIPO
    // 'ORDC', so it receives OC here too, provided CAUORD holds that code.
    w.esegui(QStringLiteral("UPDATE TIPIDOC T SET T.CAUMAG = :CAUSALE WHERE COALESCE(T.CAUMAG, '') = '' AND "
                            "EXISTS (SELECT 1 FROM LINEE L WHERE L.NOME = T.LINEA AND L.TIPO = 'ORDC') AND "
                            "EXISTS (SELECT 1 FROM CAUORD C WHERE C.CODICE = :CAUSALE)"),
             {{QStringLiteral("CAUSALE"), QString::fromLatin1(kCausale)}});
}

} // namespace

// Writes the rows first and the header last, because the total is known only after the loop. It
// neither starts nor commits a transaction; that is left to the caller. An order whose articles
// are all missing still gets its header, with a total of 0.
qint64 ScriviOrdineDemo(Scrittura& w, const OrdineDemo& o, const QDate& data)
{
    // Drawn before anything is inserted, since the rows and the movements refer to the order by
    // this ID.
    const qint64 id = w.generatore("IDORDCCOUNTER");
    const QString linea = QString::fromLatin1(o.linea);
    // Read once and reused for the header and the movements, so that both carry the same number.
    const QString numero = ProssimoNumeroDemo(w, "ORDC", linea, data);
    const QString cliente = QString::fromLatin1(o.cliente);
    const QDate consegna = data.addDays(14);
    double totale = 0;
    int nriga = 0;
    for (const RigaOrdineDemo& r : o.righe) {
        // A description row takes a row number of its own but adds nothing to the total and never
        // produces a movement.
        if (!r.codice) {
            w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                      {QStringLiteral("NRIGA"), ++nriga},
                                      {QStringLiteral("DESCRIZIONE"), testo(r.descrizione)}});
            continue;
        }
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, r.estensione);
        // Leaves before nriga is raised, so a missing article makes no gap: if the second of three
        // articles is absent, the other two are numbered 1 and 2.
        if (!a) continue;
        ++nriga;
        // Each amount is rounded before it is summed, so the total matches the amounts stored on
        // the rows. For example 0.25 pieces at 9.99 make 2.4975, stored and summed as 2.50. A row
        // without price keeps its quantity, with amount 0 and a NULL unit price.
        const double importo = r.conPrezzo ? arrotonda2(r.quantita * a->prezzoVendita) : 0;
        totale += importo;
        w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("ESTENSIONECODICE"), testo(r.estensione)},
                                  {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                  {QStringLiteral("UDM"), a->udm},
                                  {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                  {QStringLiteral("PREZZOUNITARIO"), r.conPrezzo ? QVariant(a->prezzoVendita) : QVariant()},
                                  {QStringLiteral("SCONTO"), 0},
                                  {QStringLiteral("SCONTO2"), 0},
                                  {QStringLiteral("SCONTO3"), 0},
                                  {QStringLiteral("IMPORTO"), importo},
                                  {QStringLiteral("CODIVA"), a->codIva}});
        // Needs the final nriga as well as the order's ID, number and dates, which tie the
        // movement to the row just inserted. The movement takes the article's price even when the
        // row itself is written without one.
        if (o.impegnato)
            ScriviMovimentoOrdineDemo(w, {kMagazzino, kCausale,
                                          QStringLiteral("Ordine cliente n. %1 del %2")
                                              .arg(numero, data.toString(QStringLiteral("dd/MM/yyyy"))),
                                          "CODICECLIENTE", cliente, r.codice, r.estensione, r.quantita, a->prezzoVendita,
                                          linea, numero, data, consegna, id, nriga});
    }
    // Any line other than the second one falls back to OCL, so a further line with its own type
    // needs a case here.
    const QString tipo = linea == QLatin1String(kLineaDeposito) ? QString::fromLatin1(kTipoDeposito) : QStringLiteral("OCL");
    // SERDOC joins the line and the ID padded with zeros to five digits: ID 42 on ORDC1 gives
    // ORDC100042. A longer ID is not cut. SCARICATO follows the same flag that decided the
    // movements above, so the two must change together. The total is rounded once more because
    // adding doubles can leave a tiny residue.
    w.inserisci("ORDC", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), linea},
                         {QStringLiteral("DATADOCUMENTO"), data},
                         {QStringLiteral("NDOCUMENTO"), numero},
                         {QStringLiteral("TIPODOCUMENTO"), tipo},
                         {QStringLiteral("CODICECLIENTE"), cliente},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), o.impegnato ? 1 : 0},
                         {QStringLiteral("SERDOC"), linea + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("DATACONSEGNA"), consegna},
                         {QStringLiteral("NUMEROORDINECLI"), o.riferimento.isEmpty() ? QVariant() : QVariant(o.riferimento)},
                         {QStringLiteral("TOTALEIMPONIBILE"), arrotonda2(totale)}});
    return id;
}

namespace {

// The Enter sequence of the order rows: code (linked) to quantity, the
// description to the quantity too, quantity to price, price to a new row.
void preparaSequenza(Scrittura& w)
{
    // A single row for this line type is enough to skip the whole sequence, so an existing one is
    // never mixed with these steps.
    if (esiste(w, QStringLiteral("SELECT 1 FROM SEQINVIO WHERE TIPOLINEA = :TIPO"), {{QStringLiteral("TIPO"), QStringLiteral("ORDC")}}))
        return;
    // The last step leads back to the article code with the new-record flag set, which closes the
    // loop from one row to the next. Only the step that leaves the article code asks for the
    // article to be decoded.
    const struct {
        const char *origine, *destinazione, *decodifica, *nuovo;
    } passi[] = {
        {"CODICEARTICOLO", "QUANTITAINCIFRE", "1", "0"},
        {"DESCRIZIONE", "QUANTITAINCIFRE", "0", "0"},
        {"QUANTITAINCIFRE", "PREZZOUNITARIO", "0", "0"},
        {"PREZZOUNITARIO", "CODICEARTICOLO", "0", "1"},
    };
    for (const auto& p : passi)
        w.inserisci("SEQINVIO", {{QStringLiteral("TIPOLINEA"), QStringLiteral("ORDC")},
                                 {QStringLiteral("CAMPOORIGINE"), QString::fromLatin1(p.origine)},
                                 {QStringLiteral("CAMPODESTINAZIONE"), QString::fromLatin1(p.destinazione)},
                                 {QStringLiteral("DECODIFICAARTICOLO"), QString::fromLatin1(p.decodifica)},
                                 {QStringLiteral("NUOVORECORD"), QString::fromLatin1(p.nuovo)},
                                 {QStringLiteral("ABILITAECC"), QStringLiteral("0")}});
}

// A wholesale price band for the first customer: the jumper at 35,00 from
// 10 pieces, and one free jumper every 10, three at most.
void preparaFascia(Scrittura& w)
{
    constexpr int fascia = 1, listino = 901;
    // The band's ID stands for the whole setup: when it exists, the price list, the customer's
    // assignment and the setting at the end are skipped as well.
    if (esiste(w, QStringLiteral("SELECT 1 FROM FASCESC WHERE ID = :ID"), {{QStringLiteral("ID"), fascia}})) return;
    w.inserisci("FASCESC", {{QStringLiteral("ID"), fascia}, {QStringLiteral("NOME"), QStringLiteral("Ingrosso")}});
    // The price list has its own test because ID 901 may be present without the band. An existing
    // list keeps its name, and the price row below is still added to it.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM LISTSC WHERE ID = :ID"), {{QStringLiteral("ID"), listino}}))
        w.inserisci("LISTSC", {{QStringLiteral("ID"), listino}, {QStringLiteral("NOME"), QStringLiteral("Listino ingrosso")}});
    w.inserisci("FASCESCDT", {{QStringLiteral("IDFASCIA"), fascia}, {QStringLiteral("IDLISTINO"), listino},
                              {QStringLiteral("NRIGA"), 1}});
    w.inserisci("LISTSCDTNET", {{QStringLiteral("IDLISTSC"), listino},
                                {QStringLiteral("CODICEARTICOLO"), QStringLiteral("MAGL001")},
                                {QStringLiteral("ESTCODICE"), QStringLiteral("0")},
                                {QStringLiteral("PREZZO"), 35.0},
                                {QStringLiteral("QUANTITASCAGLIONE"), 10}});
    // The threshold equals the quantity step of the price list above, and the free article is the
    // same one that is bought.
    w.inserisci("FASCESCOMA", {{QStringLiteral("IDFASCIA"), fascia},
                               {QStringLiteral("CODICEARTICOLO"), QStringLiteral("MAGL001")},
                               {QStringLiteral("SOGLIA"), 10},
                               {QStringLiteral("CODICEOMAGGIO"), QStringLiteral("MAGL001")},
                               {QStringLiteral("QUANTITAOMAGGIO"), 1},
                               {QStringLiteral("MULTIPLI"), 3}});
    // Ties the customer to the band, whose number is stored as text. If the archive has no
    // customer C0001 the statement changes no row and raises no error.
    w.esegui(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = :FASCIA WHERE CODICE = :CODICE"),
             {{QStringLiteral("FASCIA"), QString::number(fascia)}, {QStringLiteral("CODICE"), QStringLiteral("C0001")}});
    // Documents price their rows by the customers' bands.
    const QString nome = QStringLiteral("DocAbilitaFasce");
    // Looks only at the row valid for everyone, the one without a user. A value already set there
    // is kept, whatever it is.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"), {{QStringLiteral("NOME"), nome}}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                 {{QStringLiteral("NOME"), nome}, {QStringLiteral("TESTO"), QStringLiteral("1")}});
}

// The order commands of the list page: the deposit line launches to
// production, the order line converts into a pro-forma on the invoice
// line, the kit tags are on (with the commitment button kept), and one
// order of the deposit line holds a kit head row.
void preparaComandi(Scrittura& w)
{
    // Relies on preparaLinee having created the line; otherwise it would update no row. Repeating
    // it changes nothing further.
    w.esegui(QStringLiteral("UPDATE LINEE SET ABILITAPRODUZIONI = 1 WHERE NOME = :NOME"),
             {{QStringLiteral("NOME"), QString::fromLatin1(kLineaDeposito)}});
    // Both the invoice line and the document type must exist before the conversion is switched on,
    // so that it never points to a missing line or type.
    if (esiste(w, QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'FT1'"), {}) &&
        esiste(w, QStringLiteral("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = 'FTV'"), {}))
        w.esegui(QStringLiteral("UPDATE LINEE SET LINEA_FT_CONV = 'FT1', TIPODOC_FT_CONV = 'FTV', CONV_ORDC_TO_FT = 1 "
                                "WHERE NOME = :NOME"),
                 {{QStringLiteral("NOME"), QString::fromLatin1(kLineaOrdini)}});
    // Each setting is tested on its own, so those already present keep their value and only the
    // absent ones are added. The values are text, and the amount is written with a decimal comma.
    for (const auto& [nome, valore] : {std::pair{"AbilitaTagSpecialiDistinte", "1"}, std::pair{"DisabilitaDistinteOrdini", "1"},
                                       std::pair{"MinimoPerBollo", "77,47"}, std::pair{"ValBolli", "2"}})
        if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
                    {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
                     {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromLatin1(valore)}});
    // MIN without grouping gives one row even when no order matches, with NULL in it. The test
    // that follows therefore checks the value as well as the row, and leaves without a kit row
    // when the line has no orders.
    const auto ordine = w.riga(QStringLiteral("SELECT MIN(ID) FROM ORDC WHERE LINEA = :LINEA"),
                               {{QStringLiteral("LINEA"), QString::fromLatin1(kLineaDeposito)}});
    if (!ordine || (*ordine)[0].isNull()) return;
    const qint64 id = (*ordine)[0].asInt64();
    const auto ultima = w.riga(QStringLiteral("SELECT MAX(NRIGA) FROM RIGHEORDC WHERE CODICEDOCUMENTO = :ID"), {{QStringLiteral("ID"), id}});
    // The kit row goes after the last one: an order with one row gets number 2, and an order
    // without rows, where MAX is NULL, gets number 1.
    const int nriga = ultima && !(*ultima)[0].isNull() ? int((*ultima)[0].asInt64()) + 1 : 1;
    // The row has no article code: the description alone marks it as a kit head. It carries no
    // amount, so the total already stored in the header needs no update.
    w.inserisci("RIGHEORDC", {{QStringLiteral("CODICEDOCUMENTO"), id},
                              {QStringLiteral("NRIGA"), nriga},
                              {QStringLiteral("DESCRIZIONE"), QStringLiteral("***MAGL001        *  0***1")},
                              {QStringLiteral("QUANTITAINCIFRE"), 0}});
}

} // namespace

// An exception from any step leaves the function before the commit, so the lines, settings and
// orders are kept together or not at all.
void CaricaOrdiniDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    preparaLinee(w);
    preparaSequenza(w);
    preparaFascia(w);
    // Each order is finished, header included, before the next one asks for its number, so the
    // second order on ORDC1 is numbered after the first.
    for (const OrdineDemo& o : ordiniDemo()) ScriviOrdineDemo(w, o, data);
    preparaComandi(w);
    tr.commit();
}

} // namespace warfdemo
