/*
 * Prepares a case of deferred invoicing: three transport notes with two rows each, and an invoice
 * without rows to collect them. CaricaGenFattDemo checks its preconditions first, then fills gaps
 * in the line and document type settings, adds the type rule and the freight term, and writes the
 * documents. It all happens in one transaction, so the rule in GENTIPODOCFATT, which the first
 * check looks for, also marks the documents as loaded.
 */
#include "demo/GenFattDemo.h"

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"

namespace warfdemo {

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

void CaricaGenFattDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // These checks come before the first write, so an early return leaves the archive as it was.
    if (w.riga(S("SELECT FIRST 1 1 FROM GENTIPODOCFATT"), {})) return;
    for (const char* linea : {"DDT1", "FT1"})
        if (!w.riga(S("SELECT 1 FROM LINEE WHERE NOME = :L"), {{S("L"), S(linea)}})) return;
    const QString cliente = S("C0002");
    if (!w.riga(S("SELECT 1 FROM CLIENTI WHERE CODICE = :C"), {{S("C"), cliente}})) return;

    // This update and the next two fill null or empty columns only; where the line does not exist,
    // they match no row.
    w.esegui(S("UPDATE LINEE SET TIPODOCDEFELAB = 'FTV' WHERE NOME = 'FT1' AND COALESCE(TIPODOCDEFELAB, '') = ''"), {});
    w.esegui(S("UPDATE LINEE SET TIPODOCDEFELAB = 'FTA' WHERE NOME = 'FCAR1' AND COALESCE(TIPODOCDEFELAB, '') = ''"), {});
    w.esegui(S("UPDATE LINEE SET LINEADESTINAZIONE = 'FT1' WHERE NOME = 'DDT1' AND COALESCE(LINEADESTINAZIONE, '') = ''"), {});
    // Tests for null alone, so a type explicitly set to another value, such as '0', keeps it.
    w.esegui(S("UPDATE TIPIDOC SET DAFATTURARE = '1' WHERE TIPODOCUMENTO IN ('DDTV', 'DDTA') AND DAFATTURARE IS NULL"), {});
    w.inserisci("GENTIPODOCFATT", {{S("TIPODOCDDT"), S("DDTV")}, {S("TIPODOCFATT"), S("FTV")}});
    if (!w.riga(S("SELECT 1 FROM PORTO WHERE CODICE = 'ADD'"), {}))
        w.inserisci("PORTO", {{S("CODICE"), S("ADD")}, {S("DESCRIZIONE"), S("Franco con addebito")}, {S("OBBLIGOSPESETRASP"), S("1")}});

    const QDate inizio(data.year(), data.month(), 1);
    // With data on 20 May the notes fall on 2 May, 10 April and 3 May; the third differs in bank
    // and charges.
    const struct {
        QDate data;
        const char* banca;
        double spese;
    } note[] = {
        {inizio.addDays(1), "1", 12.5},
        {inizio.addMonths(-1).addDays(9), "1", 12.5},
        {inizio.addDays(2), "2", 8},
    };
    for (const auto& n : note) {
        const qint64 id = w.generatore("IDDDTCOUNTER");
        // A date later than data is pulled back to it: on 1 May the first and third notes are both
        // dated 1 May. The number is asked for with that same adjusted date.
        w.inserisci("DDT", {{S("ID"), id},
                            {S("LINEA"), S("DDT1")},
                            {S("DATADOCUMENTO"), n.data <= data ? n.data : data},
                            {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "DDT", S("DDT1"), n.data <= data ? n.data : data)},
                            {S("TIPODOCUMENTO"), S("DDTV")},
                            {S("CODICECLIENTE"), cliente},
                            {S("CODICEBANCA"), S(n.banca)},
                            {S("PORTO"), S("ADD")},
                            {S("SPESETRASPORTO"), n.spese},
                            {S("SCARICATO"), 0},
                            {S("FATTURATO"), 0}});
        int nriga = 0;
        for (const auto& [codice, estensione, descrizione, qta, prezzo] :
             {std::tuple{"MAGL002", "", "Maglione", 2.0, 45.0}, std::tuple{"CAMI001", "M", "Camicia", 3.0, 25.0}}) {
            // An empty extension is passed as an invalid variant, not as empty text. The amounts
            // are 2 x 45 = 90 and 3 x 25 = 75, so a note's rows come to 165.
            w.inserisci("RIGHEDDT", {{S("CODICEDOCUMENTO"), id},
                                     {S("NRIGA"), ++nriga},
                                     {S("CODICEARTICOLO"), S(codice)},
                                     {S("ESTENSIONECODICE"), *estensione ? QVariant(S(estensione)) : QVariant()},
                                     {S("DESCRIZIONE"), S(descrizione)},
                                     {S("QUANTITAINCIFRE"), qta},
                                     {S("PREZZOUNITARIO"), prezzo},
                                     {S("IMPORTO"), qta * prezzo},
                                     {S("CODIVA"), 22}});
        }
    }
    // The header carries the same customer as the notes and the bank of the first two; it has no
    // rows and no totals.
    const qint64 fattura = w.generatore("IDFATTURECOUNTER");
    w.inserisci("FATTURE", {{S("ID"), fattura},
                            {S("LINEA"), S("FT1")},
                            {S("DATADOCUMENTO"), data},
                            {S("NDOCUMENTO"), ProssimoNumeroDemo(w, "FATTURE", S("FT1"), data)},
                            {S("TIPODOCUMENTO"), S("FTV")},
                            {S("CODICECLIENTE"), cliente},
                            {S("CODICEBANCA"), S("1")},
                            {S("SCARICATO"), 0},
                            {S("PAGATO"), S("0")},
                            {S("STAMPATO"), S("0")},
                            {S("REGISTRATO"), S("0")}});
    tr.commit();
}

} // namespace warfdemo
