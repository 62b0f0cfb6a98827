/*
 * Fills an archive with supplier orders inside one transaction. CaricaOrdiniFornitoriDemo prepares
 * the second line and its type, then the attachments' base folder, and then hands each order of a
 * fixed list to scriviOrdine. That function writes the rows, with a stock movement for each when
 * the order is committed, then the header with the total, and finally the attachment link if one
 * is wanted. The folder is made on disk, outside the transaction, so it remains even when the
 * database work is undone.
 */
#include "demo/OrdiniFornitoriDemo.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <cmath>
#include <optional>
#include <vector>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// The supplier-order line of the demo documents and the one added here,
// tied to the head office, committing its orders before they are printed.
const char* const kLineaOrdini = "ORDF1";
// Used for orders on any line but the second. Unlike OFM, this type is not created here, so the
// archive is expected to have it.
const char* const kTipoOrdini = "OFO";
const char* const kLineaDeposito = "ORDF2";
const char* const kTipoDeposito = "OFM";
// The supplier-order causal of the demo warehouse data.
const char* const kCausale = "OF";
// Also the value stored in SCARICATO for a committed order, besides the warehouse of the line and
// of the movements.
constexpr int kMagazzino = 1;

// There is no price flag and no description row here: every row is an article row, so `codice`
// must be set.
struct RigaDemo {
    const char* codice;
    const char* estensione;
    double quantita;
};
// The two flags are independent: `impegnato` adds a movement per row and fills SCARICATO, while
// `allegato` adds a file link once the header is written.
struct OrdineFornitoreDemo {
    const char* linea;
    const char* fornitore;
    bool impegnato;
    bool allegato;
    std::vector<RigaDemo> righe;
};

// The four orders cover different cases: a plain one, one with an attachment, one committed to
// stock, and one without rows, which gets only a header with total 0.
std::vector<OrdineFornitoreDemo> ordiniDemo()
{
    return {
        {kLineaOrdini, "2000", false, false, {{"MAGL001", nullptr, 20}, {"CAMI001", "M", 12}}},
        {kLineaOrdini, "2000", false, true, {{"CINT001", nullptr, 30}}},
        {kLineaDeposito, "2000", true, false, {{"MAGL002", nullptr, 15}, {"SCAR040", "42", 6}}},
        {kLineaDeposito, "3000", false, false, {}},
    };
}

// Keeps a missing extension as NULL instead of an empty string.
QVariant testo(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// Works in cents: 7.128 becomes 712.8, then 713, then 7.13.
double arrotonda2(double v) { return std::round(v * 100.0) / 100.0; }

bool esiste(Scrittura& w, const QString& sql, const ParametriSql& p) { return w.riga(sql, p).has_value(); }

void preparaLinea(Scrittura& w)
{
    const QString deposito = QString::fromLatin1(kLineaDeposito);
    // MOVSUSTAMPA is set only on a line created here; a line already in the archive keeps its own
    // value.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = :NOME"), {{QStringLiteral("NOME"), deposito}}))
        w.inserisci("LINEE", {{QStringLiteral("NOME"), deposito},
                              {QStringLiteral("TIPO"), QStringLiteral("ORDF")},
                              {QStringLiteral("TIPODOCDEF"), QString::fromLatin1(kTipoDeposito)},
                              {QStringLiteral("NCIFRENUMDOC"), 4},
                              {QStringLiteral("MAGAZZINOCOLLEGATO"), kMagazzino},
                              {QStringLiteral("MOVSUSTAMPA"), QStringLiteral("1")}});
    // Tested apart from the line, so either one can be added when the other is already there.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                {{QStringLiteral("TIPO"), QString::fromLatin1(kTipoDeposito)}}))
        w.inserisci("TIPIDOC", {{QStringLiteral("TIPODOCUMENTO"), QString::fromLatin1(kTipoDeposito)},
                                {QStringLiteral("LINEA"), deposito},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Ordine fornitore magazzino")},
                                {QStringLiteral("COLLEGATOACLIOFOR"), QStringLiteral("F")},
                                {QStringLiteral("ATTIVO"), QStringLiteral("1")}});
}

// Rows come before the header because the total is summed along the way. The function works on the
// caller's transaction and commits nothing itself.
void scriviOrdine(Scrittura& w, const OrdineFornitoreDemo& o, const QDate& data)
{
    const qint64 id = w.generatore("IDORDFCOUNTER");
    const QString linea = QString::fromLatin1(o.linea);
    const QString numero = ProssimoNumeroDemo(w, "ORDF", linea, data);
    const QString fornitore = QString::fromLatin1(o.fornitore);
    // Three weeks after the order date; the header and every movement share this date.
    const QDate consegna = data.addDays(21);
    double totale = 0;
    int nriga = 0;
    for (const RigaDemo& r : o.righe) {
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, r.estensione);
        // Skipped before the row number is raised, so the written rows stay numbered 1, 2, 3
        // without gaps.
        if (!a) continue;
        ++nriga;
        // Uses the purchase price, not the sale price. Rounding each row first keeps the total
        // equal to the sum of the stored amounts: 0.25 at 9.99 counts as 2.50, not 2.4975.
        const double importo = arrotonda2(r.quantita * a->prezzoAcquisto);
        totale += importo;
        w.inserisci("RIGHEORDF", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("ESTENSIONECODICE"), testo(r.estensione)},
                                  {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                  {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                  {QStringLiteral("PREZZOUNITARIO"), a->prezzoAcquisto},
                                  {QStringLiteral("IMPORTO"), importo},
                                  {QStringLiteral("CODIVA"), a->codIva}});
        // The movement names the row by order ID and row number, so both must already be settled.
        // It files the partner under CODICEFORNITORE, whereas the order header below keeps the
        // supplier's code in CODICECLIENTE.
        if (o.impegnato)
            ScriviMovimentoOrdineDemo(w, {kMagazzino, kCausale,
                                          QStringLiteral("Ordine fornitore n. %1 del %2")
                                              .arg(numero, data.toString(QStringLiteral("dd/MM/yyyy"))),
                                          "CODICEFORNITORE", fornitore, r.codice, r.estensione, r.quantita,
                                          a->prezzoAcquisto, linea, numero, data, consegna, id, nriga});
    }
    const QString tipo = QString::fromLatin1(linea == QLatin1String(kLineaDeposito) ? kTipoDeposito : kTipoOrdini);
    // SCARICATO holds the warehouse number of a committed order rather than a plain yes or no, and
    // 0 when nothing was committed. SERDOC is the line plus the ID padded to five digits: ID 7 on
    // ORDF2 gives ORDF200007.
    w.inserisci("ORDF", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), linea},
                         {QStringLiteral("DATADOCUMENTO"), data},
                         {QStringLiteral("NDOCUMENTO"), numero},
                         {QStringLiteral("TIPODOCUMENTO"), tipo},
                         {QStringLiteral("CODICECLIENTE"), fornitore},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), o.impegnato ? kMagazzino : 0},
                         {QStringLiteral("SERDOC"), linea + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("DATACONSEGNA"), consegna},
                         {QStringLiteral("TOTALEIMPONIBILE"), arrotonda2(totale)}});
    // From here on only the order with an attachment continues.
    if (!o.allegato) return;
    // A file of the archive linked to the order (the file itself is not
    // part of the demo).
    const qint64 idFile = w.generatore("IDDOCESTERNICOUNTER");
    w.inserisci("DOCESTERNI", {{QStringLiteral("ID"), idFile},
                               {QStringLiteral("NOMEFILE"), QStringLiteral("conferma_ordine.pdf")},
                               {QStringLiteral("TIPO"), 1}});
    // Two records make the attachment: DOCESTERNI describes the file, and this one links it to the
    // order through the order's ID. It comes second because it needs the file's ID.
    w.inserisci("DOCESTERNICOLL", {{QStringLiteral("ID"), w.generatore("IDDOCESTERNICOLLCOUNTER")},
                                   {QStringLiteral("IDDOCESTERNO"), idFile},
                                   {QStringLiteral("NRIGA"), 1},
                                   {QStringLiteral("TIPOCOLLEGAMENTO"), QStringLiteral("OrdF")},
                                   {QStringLiteral("RIFCOLLEGAMENTO"), id},
                                   {QStringLiteral("CODICEFORNITORE"), fornitore},
                                   {QStringLiteral("DESCRIZIONE"), QStringLiteral("Conferma d'ordine")}});
}

// The base folder of the supplier orders' attachments, beside the company
// archive, so that files dropped on the editor have a place to go.
void preparaAllegati(Scrittura& w, const plat::Database& ditta)
{
    // The name is compared in upper case, so the 'OrdF' inserted at the end of this function is
    // found again on a later run, and neither the folder nor the records are made twice.
    if (esiste(w, QStringLiteral("SELECT 1 FROM PERCORSIBASESITUAZIONI WHERE UPPER(NOMESITUAZIONE) = 'ORDF'"), {})) return;
    QString archivio = ditta.databaseName;
    const int duepunti = archivio.indexOf(QLatin1Char(':'));
    // Strips a server name but keeps a drive letter, whose colon stands at index 1.
    // "server:/dati/ditta.fdb" has its colon at 6 and becomes "/dati/ditta.fdb";
    // "C:/dati/ditta.fdb" stays whole, as does a path without a colon, where indexOf gives -1.
    if (duepunti > 1) archivio = archivio.mid(duepunti + 1);   // "server:path"
    // An archive at "/dati/ditta.fdb" gives "/dati/allegati/ordini_fornitori".
    const QString cartella = QFileInfo(archivio).absolutePath() + QStringLiteral("/allegati/ordini_fornitori");
    QDir().mkpath(cartella);
    // This ID follows the highest one in use instead of coming from a generator. COALESCE makes an
    // empty table give 1.
    const auto r = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM PERCORSIBASE"), {});
    const qint64 id = r ? (*r)[0].asInt64() : 1;
    // The path is inserted before the record that refers to it by ID.
    w.inserisci("PERCORSIBASE", {{QStringLiteral("ID"), id}, {QStringLiteral("PERCORSO"), cartella}});
    w.inserisci("PERCORSIBASESITUAZIONI", {{QStringLiteral("IDPERCORSO"), id}, {QStringLiteral("NOMESITUAZIONE"), QStringLiteral("OrdF")}});
}

} // namespace

// The commit comes after the last order, so a failure at any earlier point leaves none of the
// records behind.
void CaricaOrdiniFornitoriDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    preparaLinea(w);
    preparaAllegati(w, ditta);
    // Orders are written one after the other, so those sharing a line get successive numbers.
    for (const OrdineFornitoreDemo& o : ordiniDemo()) scriviOrdine(w, o, data);
    tr.commit();
}

} // namespace warfdemo
