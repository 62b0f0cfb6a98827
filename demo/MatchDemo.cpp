/*
 * Creates a purchase invoice, an incoming note and a supplier order of the same supplier, whose
 * rows can be paired by code, serial or amount, and the profiles that say which documents to
 * compare. Each document takes its ID from a generator first, writes its rows with that ID, and
 * then its header. The existence of any profile marks the whole set as loaded, so the profiles
 * belong in the same transaction as the documents.
 */
#include "demo/MatchDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"

#include <cmath>

namespace warfdemo {

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A row shared by the three kinds of document. A null text is written as NULL where the table has
// a column for it; the note and the order need an article code, since they convert it without a
// test.
struct RigaMatchDemo {
    const char* codice;
    const char* codiceCliFor;
    const char* descrizione;
    double quantita, prezzo;
    // A percentage; the order rows leave it at 0, as their amount is computed without it.
    double sconto = 0;
    const char* seriale = nullptr;
    const char* note = nullptr;

    // Multiplying by (100 - sconto) already gives cents, so rounding comes before the division:
    // 100 × 0.35 × 90 = 3150, that is 31.50.
    double importo() const { return std::round(quantita * prezzo * (100 - sconto)) / 100.0; }
};

QVariant opzionale(const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }

// The invoice rows; the note holds the first two (the buttons with a
// discount) and the dyeing of the yarn by its serial, the order the third
// at the same amount under another code, the fourth is paired on its amount.
const RigaMatchDemo kRigheFattura[] = {
    {"FILO001", "TA-MERINO", "Filato merino", 20, 6.5},
    {"BOTT001", nullptr, "Bottoni in corno", 100, 0.35, 10},
    {"ETIC001", nullptr, "Etichette tessute", 500, 0.04},
    {nullptr, nullptr, "Trasporto", 1, 18},
    {"FILO001", nullptr, "Tintura filato merino", 20, 1.5, 0, "LT-2412"},
};
// The third row shares only the serial LT-2412, the article and the figures with the invoice's
// dyeing row; its description differs. The work tag in its note carries 1,5, the same as its unit
// price.
const RigaMatchDemo kRigheNota[] = {
    {"FILO001", "TA-MERINO", "Filato merino", 20, 6.5},
    {"BOTT001", nullptr, "Bottoni in corno", 100, 0.35, 10},
    {"FILO001", nullptr, "Filato merino tinto in conto lavoro", 20, 1.5, 0, "LT-2412",
     "Rientro da tintoria <LAV:TINT;1,5>"},
};
const RigaMatchDemo kRigheOrdine[] = {
    {"ETIC-T", nullptr, "Etichette tessute (ordine)", 1, 20},
    {"TRASP", nullptr, "Spese di trasporto", 1, 18},
    {"FILO001", nullptr, "Filato merino (gia fatturato)", 20, 6.5},
};

} // namespace

void CaricaMatchDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Any profile, even one made by the user, stops the load. This and the next check come before
    // the first insert, so leaving here writes nothing.
    if (w.riga(S("SELECT FIRST 1 1 FROM PROFILIMATCH"), {})) return;
    // All three document lines must exist; with one missing the demo is not loaded at all, not
    // even in part.
    for (const char* linea : {"FCAR1", "DCAR1", "ORDF1"})
        if (!w.riga(S("SELECT 1 FROM LINEE WHERE NOME = :L"), {{S("L"), S(linea)}})) return;
    const QString fornitore = S("F0001");
    // Going back only from the 4th on keeps the note and the order in the invoice's month: the 4th
    // gives the 2nd, while the 1st to the 3rd stay as they are.
    const QDate prima = data.day() > 3 ? data.addDays(-2) : data;

    // The invoice the order's last row was already matched with: the
    // demo's purchase invoice, when there is one.
    const auto altra = w.riga(S("SELECT FIRST 1 ID FROM FATTURECAR WHERE LINEA = 'FCAR1' ORDER BY ID"), {});

    // The other invoice has to be looked up before this one is inserted. Otherwise, in an archive
    // without purchase invoices, the query would find the new invoice itself.
    const qint64 idFattura = w.generatore("IDFATTURECARCOUNTER");
    double imponibile = 0;
    int nriga = 0;
    for (const RigaMatchDemo& r : kRigheFattura) {
        const double importo = r.importo();
        // Adds up the amounts already rounded per row, so that the header's total agrees with its
        // rows: 130 + 31.50 + 20 + 18 + 30 = 229.50.
        imponibile += importo;
        w.inserisci("RIGHEFATTURECAR", {{S("CODICEFATTURA"), idFattura},
                                        {S("NRIGA"), ++nriga},
                                        {S("CODICEARTICOLO"), r.codice ? QVariant(S(r.codice)) : QVariant()},
                                        {S("CODICEARTICOLOCLIFOR"), r.codiceCliFor ? QVariant(S(r.codiceCliFor)) : QVariant()},
                                        {S("DESCRIZIONE"), S(r.descrizione)},
                                        {S("UDM"), S("PZ")},
                                        {S("QUANTITA"), r.quantita},
                                        {S("PREZZOUNITARIO"), r.prezzo},
                                        {S("SCONTO"), r.sconto},
                                        {S("IMPORTO"), importo},
                                        {S("SERIALE"), opzionale(r.seriale)},
                                        {S("CODIVA"), 22}});
    }
    // All rows have VAT code 22, so one computation on the total is enough. Multiplying by 22
    // gives cents, which are rounded before the division: 229.50 gives 50.49, and a document total
    // of 279.99.
    const double iva = std::round(imponibile * 22.0) / 100.0;
    w.inserisci("FATTURECAR", {{S("ID"), idFattura},
                               {S("LINEA"), S("FCAR1")},
                               {S("TIPODOCUMENTO"), S("FTA")},
                               {S("DATADOCUMENTO"), data},
                               {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "FATTURECAR", S("FCAR1"), data)},
                               {S("OPERATORE"), 1},
                               {S("CODICEFORNITORE"), fornitore},
                               {S("SCARICATO"), 0},
                               {S("PAGATO"), S("0")},
                               {S("STAMPATO"), S("0")},
                               {S("REGISTRATO"), S("0")},
                               {S("SPESETRASPORTO"), 0},
                               {S("SPESEIMBALLO"), 0},
                               {S("SPESEBANCARIE"), 0},
                               {S("TOTALEMERCE"), imponibile},
                               {S("NETTOMERCE"), imponibile},
                               {S("TOTALEIMPONIBILE"), imponibile},
                               {S("IMPONIBILE1"), imponibile},
                               {S("CODIVA1"), 22},
                               {S("PERCIVA1"), 22},
                               {S("IMPOSTA1"), iva},
                               {S("TOTALEIVA"), iva},
                               {S("TOTALEDOCUMENTO"), imponibile + iva},
                               {S("TOTNETTODAPAGARE"), imponibile + iva}});

    // The incoming note of the goods.
    const qint64 idNota = w.generatore("IDDDTCARCOUNTER");
    // Row numbers start again from 1 in each document.
    nriga = 0;
    for (const RigaMatchDemo& r : kRigheNota) {
        const double importo = r.importo();
        w.inserisci("RIGHEDDTCAR", {{S("CODICEDOCUMENTO"), idNota},
                                    {S("NRIGA"), ++nriga},
                                    {S("CODICEARTICOLO"), S(r.codice)},
                                    {S("CODICEARTICOLOCLIFOR"), r.codiceCliFor ? QVariant(S(r.codiceCliFor)) : QVariant()},
                                    {S("DESCRIZIONE"), S(r.descrizione)},
                                    {S("QUANTITAINCIFRE"), r.quantita},
                                    {S("PREZZOUNITARIO"), r.prezzo},
                                    {S("SCONTO"), r.sconto},
                                    {S("IMPORTO"), importo},
                                    {S("SERIALE"), opzionale(r.seriale)},
                                    {S("NOTE"), opzionale(r.note)},
                                    {S("CODIVA"), 22}});
    }
    w.inserisci("DDTCAR", {{S("ID"), idNota},
                           {S("LINEA"), S("DCAR1")},
                           {S("TIPODOCUMENTO"), S("DDTA")},
                           {S("DATADOCUMENTO"), prima},
                           {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "DDTCAR", S("DCAR1"), prima)},
                           {S("CODICEFORNITORE"), fornitore},
                           {S("SCARICATO"), 0},
                           {S("FATTURATO"), 0}});

    // The supplier order of the labels and the carriage; its last row was
    // matched with the other purchase invoice.
    const qint64 idOrdine = w.generatore("IDORDFCOUNTER");
    nriga = 0;
    for (const RigaMatchDemo& r : kRigheOrdine) {
        ++nriga;
        // The first two rows keep both match columns NULL and so stay open for pairing; the third
        // names the other invoice and its row 1.
        const bool giaAbbinata = nriga == 3 && altra;
        // Without another invoice the third row has nothing to refer to, so the order ends with
        // two rows.
        if (nriga == 3 && !altra) break;
        w.inserisci("RIGHEORDF", {{S("CODICEDOCUMENTO"), idOrdine},
                                  {S("NRIGA"), nriga},
                                  {S("CODICEARTICOLO"), S(r.codice)},
                                  {S("DESCRIZIONE"), S(r.descrizione)},
                                  {S("QUANTITAINCIFRE"), r.quantita},
                                  {S("PREZZOUNITARIO"), r.prezzo},
                                  {S("IMPORTO"), r.quantita * r.prezzo},
                                  {S("CODIVA"), 22},
                                  {S("MATCHIDDOC"), giaAbbinata ? (*altra)[0].asInt64() : QVariant()},
                                  {S("MATCHRIGDOC"), giaAbbinata ? QVariant(1) : QVariant()}});
    }
    // The supplier goes into CODICECLIENTE, the column this table has for the other party. SERDOC
    // joins the line name and the ID padded to five digits: ID 42 gives ORDF100042.
    w.inserisci("ORDF", {{S("ID"), idOrdine},
                         {S("LINEA"), S("ORDF1")},
                         {S("TIPODOCUMENTO"), S("OFO")},
                         {S("DATADOCUMENTO"), prima},
                         {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "ORDF", S("ORDF1"), prima)},
                         {S("CODICECLIENTE"), fornitore},
                         {S("FATTURATO"), 0},
                         {S("STAMPATO"), S("0")},
                         {S("SCARICATO"), 0},
                         {S("OPERATORE"), 1},
                         {S("SERDOC"), S("ORDF1") + QStringLiteral("%1").arg(idOrdine, 5, 10, QLatin1Char('0'))}});

    // Profile 1 of the purchase-invoice line: the incoming notes and the
    // supplier orders, each by its rows' own amounts.
    for (const char* linea : {"DCAR1", "ORDF1"})
        w.inserisci("PROFILIMATCH", {{S("ID"), w.generatore("IDPROFILIMATCHCOUNTER")},
                                     {S("NUMEROPROFILO"), 1},
                                     {S("LINEAFATTURE"), S("FCAR1")},
                                     {S("LINEADOCPERMATCH"), S(linea)},
                                     {S("TIPOIMPORTO"), S("ImportoDaRigaDoc")},
                                     {S("DDTCLI"), 0}});
    // Profile 2: the incoming notes by the value of the work in their notes.
    w.inserisci("PROFILIMATCH", {{S("ID"), w.generatore("IDPROFILIMATCHCOUNTER")},
                                 {S("NUMEROPROFILO"), 2},
                                 {S("LINEAFATTURE"), S("FCAR1")},
                                 {S("LINEADOCPERMATCH"), S("DCAR1")},
                                 {S("TIPOIMPORTO"), S("ImportoDaLavSuNote")},
                                 {S("DDTCLI"), 0}});
    // The profiles are the last rows written and the ones the check at the start looks for.
    // Committing them apart from the documents could leave documents without profiles, and the
    // next run would then add a second set.
    tr.commit();
}

} // namespace warfdemo
