/*
 * Fills the demo archive with two groups of serials: units of KELVINV that are counted, shipped or
 * left uncounted, and units of KELV01 in two sizes whose register, notes, orders and portal rows
 * agree or disagree. One Scrittura over one transaction is handed to the three helpers. nota()
 * returns the ID of the note it writes, and the caller passes it on to rigaNota() and seriale(). A
 * note row and a register row meet through note ID, row number and barcode, so where they are to
 * agree both calls must get the same values.
 */
#include "demo/SerialiKelvDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A register row of the serial: in stock, or shipped on the note.
void seriale(Scrittura& w, const QString& barcode, const char* articolo, const char* taglia, qint64 nota = 0,
             int nRiga = 0)
{
    // `nota` decides both the state and the references: 0, the default, gives PRESENTE 1 and no
    // outgoing columns, while an ID gives PRESENTE 0 and the three outgoing ones.
    ParametriSql v{{s("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                   {s("CODICEBARCODE"), barcode},
                   {s("CODICEARTICOLO"), s(articolo)},
                   {s("ESTENSIONECODICE"), s(taglia)},
                   {s("STATUS"), 1},
                   {s("PRESENTE"), nota ? 0 : 1},
                   {s("RIFLINEADOCINGRESSO"), s("DCAR1")}};
    if (nota) {
        // The line is fixed to the DDT1 that nota() writes, so the ID must come from nota(); with
        // a note of another line, line and ID would no longer name the same document.
        v.push_back({s("RIFLINEADOCUSCITA"), s("DDT1")});
        v.push_back({s("RIFIDDOCUSCITA"), nota});
        v.push_back({s("RIFNRIGADOCUSCITA"), nRiga});
    }
    w.inserisci("ANASERMAG", v);
}

// An outgoing note of line DDT1 for C0001, moved when `scaricata`; its ID.
qint64 nota(Scrittura& w, const QDate& data, bool scaricata)
{
    // Drawn before the insert so that it can be returned: the rows and register entries are
    // written later by the caller and need it.
    const qint64 id = w.generatore("IDDDTCOUNTER");
    w.inserisci("DDT", {{s("ID"), id},
                        {s("LINEA"), s("DDT1")},
                        {s("DATADOCUMENTO"), data},
                        {s("NDOCUMENTO"), ProssimoNumeroDemo(w, "DDT", s("DDT1"), data)},
                        {s("TIPODOCUMENTO"), s("DDTV")},
                        {s("CODICECLIENTE"), s("C0001")},
                        {s("SCARICATO"), scaricata ? 1 : 0},
                        {s("STAMPATO"), s("0")},
                        {s("FATTURATO"), 0}});
    return id;
}

void rigaNota(Scrittura& w, qint64 id, int nRiga, const char* articolo, const char* taglia, const QString& seriale,
              const QString& descrizione = QString())
{
    // A serial names a single piece, so a row holds quantity 1 and IMPORTO equals PREZZOUNITARIO;
    // change the two prices together.
    ParametriSql v{{s("CODICEDOCUMENTO"), id},      {s("NRIGA"), nRiga},           {s("CODICEARTICOLO"), s(articolo)},
                   {s("ESTENSIONECODICE"), s(taglia)}, {s("SERIALE"), seriale},       {s("UDM"), s("PZ")},
                   {s("QUANTITAINCIFRE"), 1},         {s("PREZZOUNITARIO"), 10.0}, {s("IMPORTO"), 10.0},
                   {s("CODIVA"), 22}};
    // Without a description the column is left out of the insert.
    if (!descrizione.isEmpty()) v.push_back({s("DESCRIZIONE"), descrizione});
    w.inserisci("RIGHEDDT", v);
}

} // namespace

void CaricaSerialiKelvDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // KELVINV is committed together with everything below, so finding it stands for the whole set.
    // Nothing has been written yet, so leaving without a commit loses nothing.
    if (w.riga(s("SELECT 1 FROM ANAMAG WHERE CODICE = 'KELVINV'"), {})) return;
    const QDate oggi = QDate::currentDate();
    const QDate ieri = oggi.addDays(-1);

    // The inventory: KV01, KV02 and KV03 counted into an inbound note;
    // KV02 went out on a note, KV04 is in stock and was not counted.
    InserisciArticoloDemo(w, s("KELVINV"), s("M"), {{s("DESCRIZIONE1"), s("Giacca Kelv inventario")}, {s("UDM"), s("PZ")}, {s("CODIVA"), 22}, {s("PREZZOVENDITA"), 10.0}});
    // The total of 30.0 is the three rows below at 10.0 each.
    const qint64 inventario = InserisciNotaCaricoDemo(w, ProssimoNumeroDemo(w, "DDTCAR", s("DCAR1"), ieri), ieri, 30.0);
    // These become rows 1 to 3 of the inbound note. Adding KV04 would leave no uncounted unit in
    // stock, and another count also means changing the loop bound and the total above.
    const char* contati[] = {"KV01", "KV02", "KV03"};
    for (int i = 0; i < 3; ++i)
        w.inserisci("RIGHEDDTCAR", {{s("CODICEDOCUMENTO"), inventario},
                                    {s("NRIGA"), i + 1},
                                    {s("CODICEARTICOLO"), s("KELVINV")},
                                    {s("ESTENSIONECODICE"), s("M")},
                                    {s("SERIALE"), s(contati[i])},
                                    {s("UDM"), s("PZ")},
                                    {s("QUANTITAINCIFRE"), 1},
                                    {s("PREZZOUNITARIO"), 10.0},
                                    {s("IMPORTO"), 10.0},
                                    {s("CODIVA"), 22}});
    const qint64 uscita = nota(w, ieri, true);
    rigaNota(w, uscita, 1, "KELVINV", "M", s("KV02"));
    seriale(w, s("KV01"), "KELVINV", "M");
    // Same note ID and row number as the rigaNota() call above, so KV02 is counted in the
    // inventory and yet no longer present.
    seriale(w, s("KV02"), "KELVINV", "M", uscita, 1);
    seriale(w, s("KV03"), "KELVINV", "M");
    seriale(w, s("KV04"), "KELVINV", "M");

    // The realignment: serials '0001' KELV 0001 'X' size and a number.
    InserisciArticoloDemo(w, s("KELV01"), s("042"),
                          {{s("DESCRIZIONE1"), s("Giacca Kelv 042")}, {s("UDM"), s("PZ")}, {s("CODIVA"), 22}, {s("PREZZOVENDITA"), 10.0}, {s("CODICE3"), s("KELV01")},
                           {s("CLASSIFICAZIONE3"), s("KELV")}, {s("CLASSIFICAZIONE4"), s("0001")}});
    InserisciArticoloDemo(w, s("KELV01"), s("044"),
                          {{s("DESCRIZIONE1"), s("Giacca Kelv 044")}, {s("UDM"), s("PZ")}, {s("CODIVA"), 22}, {s("PREZZOVENDITA"), 10.0}, {s("CODICE3"), s("KELV01")},
                           {s("CLASSIFICAZIONE3"), s("KELV")}, {s("CLASSIFICAZIONE4"), s("0001")}});
    // The number is padded to seven digits: ser("042", 1) gives 0001KELV0001X0420000001. The fixed
    // part repeats CLASSIFICAZIONE3 and CLASSIFICAZIONE4 of the articles above and must change
    // with them.
    auto ser = [](const char* taglia, int n) { return s("0001KELV0001X%1%2").arg(s(taglia)).arg(n, 7, 10, QLatin1Char('0')); };
    // One session number ties three tables together: P_ORDINI, the P_STOINSCAR rows and, as text,
    // RIFIDWEB of the order.
    const qint64 sessione = w.generatore("P_STOSESSIONGEN");
    w.inserisci("P_ORDINI", {{s("IDSESSIONE"), sessione}, {s("STATUS"), s("AUTORIZZATO")}, {s("MAGAZZINO"), 1},
                             {s("DATAORAORDINE"), ieri.startOfDay().addSecs(9 * 3600)}});
    const qint64 ordine = w.generatore("IDORDCCOUNTER");
    const QString numeroOrdine = ProssimoNumeroDemo(w, "ORDC", s("ORDC1"), ieri);
    w.inserisci("ORDC", {{s("ID"), ordine},
                         {s("LINEA"), s("ORDC1")},
                         {s("DATADOCUMENTO"), ieri},
                         {s("NDOCUMENTO"), numeroOrdine},
                         {s("CODICECLIENTE"), s("C0001")},
                         {s("SCARICATO"), 1},
                         {s("RIFIDWEB"), QString::number(sessione)}});
    const qint64 spedita = nota(w, oggi, true);
    // Each pass puts the same serial into the note row, the order row, the portal row and the
    // register, with n as the row number wherever there is one. Dropping one of the four would
    // turn this agreeing case into a disagreement.
    for (int n = 1; n <= 2; ++n) {
        // Row 1 quotes the order with the number and date that ORDC holds; row 2 passes an empty
        // text and so gets no description.
        rigaNota(w, spedita, n, "KELV01", "042", ser("042", n),
                 n == 1 ? s("Rif. ordine cliente n. %1 del %2").arg(numeroOrdine, ieri.toString(s("dd/MM/yyyy"))) : QString());
        w.inserisci("RIGHEORDC", {{s("CODICEDOCUMENTO"), ordine}, {s("NRIGA"), n}, {s("CODICEARTICOLO"), s("KELV01")},
                                  {s("ESTENSIONECODICE"), s("042")}, {s("SERIALE"), ser("042", n)}});
        w.inserisci("P_STOINSCAR", {{s("IDINSERIMENTO"), w.generatore("P_STOINSCAR")}, {s("IDSESSIONE"), sessione},
                                    {s("CODICEBARCODE"), ser("042", n)}, {s("STATUS"), 1}});
        seriale(w, ser("042", n), "KELV01", "042", spedita, n);
    }
    // A serial shipped long ago by the register and on no note: the
    // realignment puts it back in stock.
    seriale(w, ser("042", 3), "KELV01", "042", spedita, 3);
    // Size 042 ends with units 1 and 2 shipped, 3 shipped according to the register although the
    // note has no row 3, and 4 present.
    seriale(w, ser("042", 4), "KELV01", "042");
    // Size 044: its note is not moved yet, the realignment is refused.
    const qint64 aperta = nota(w, oggi, false);
    // The register already shows this unit as gone while its note still has SCARICATO 0; no order
    // or portal row is written for the size.
    rigaNota(w, aperta, 1, "KELV01", "044", ser("044", 1), s("Rif. ordine cliente n. 0 del %1").arg(oggi.toString(s("dd/MM/yyyy"))));
    seriale(w, ser("044", 1), "KELV01", "044", aperta, 1);
    tr.commit();
}

} // namespace warfdemo
