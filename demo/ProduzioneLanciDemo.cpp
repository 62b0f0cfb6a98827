/*
 * Prepares articles, bills of materials and incoming notes from which production can be launched,
 * plus one launch written directly. The causals and their settings are handled first and are
 * committed even when the articles are already there; the rest is written once, guarded by the
 * finished jacket. The note rows name the same articles as the table and the bills, through tags
 * in their text, so codes and quantities have to be changed in step. Everything runs in one
 * transaction, with two separate commits for the two ways out.
 */
#include "demo/ProduzioneLanciDemo.h"

#include <QDate>
#include <tuple>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// One article as it is written to ANAMAG. The description is read as UTF-8 and the other texts as
// Latin-1, so an accented letter may appear only in the description.
struct ArticoloLancio {
    const char* codice;
    const char* descrizione;
    const char* tipo;
    const char* udm;
    double prezzo;
};

// The finished garments have type F, the materials C and the sewing L. The bills, the note tags
// and the manual launch below repeat these codes as plain text, so a code renamed here must be
// renamed there too.
const ArticoloLancio kArticoli[] = {
    {"PF-GIACCA", "Giacca sartoriale finita", "F", "PZ", 180},
    {"PF-GILET", "Gilet sartoriale finito", "F", "PZ", 90},
    {"MP-TESSUTO", "Tessuto lana fredda", "C", "MT", 24},
    {"MP-FODERA", "Fodera viscosa", "C", "MT", 6},
    {"MP-BOTTONI", "Bottoni corozo", "C", "PZ", 0.8},
    {"LAV-CUCITURA", "Cucitura e confezione", "L", "H", 28},
};

// The causals a launch moves its stock with and the settings that name
// them, where missing.
void causaliProduzione(Scrittura& w)
{
    // The two causals mirror each other: CPR adds to the stock present and counts as an other
    // load, SPR takes from it and counts as an other unload. Neither touches the bought or sold
    // quantities.
    for (const auto& [codice, descrizione, presente, altriCarichi, altriScarichi] :
         {std::tuple{"CPR", "Carico da produzione", 1, 1, 0}, std::tuple{"SPR", "Scarico per produzione", -1, 0, 1}}) {
        // A causal that already exists is left with its own values, even if they differ from
        // these.
        if (w.riga(QStringLiteral("SELECT 1 FROM CAUMAG1 WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(codice)}}))
            continue;
        w.inserisci("CAUMAG1", {{QStringLiteral("CODICE"), QString::fromLatin1(codice)},
                                {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(descrizione)},
                                {QStringLiteral("MOVIMENTAQPRESENTE"), presente},
                                {QStringLiteral("MOVIMENTAQACQUISTATA"), 0},
                                {QStringLiteral("MOVIMENTAQVENDUTA"), 0},
                                {QStringLiteral("MOVIMENTAQALTRICARICHI"), altriCarichi},
                                {QStringLiteral("MOVIMENTAQALTRISCARICHI"), altriScarichi}});
    }
    w.impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));
    w.impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
}

} // namespace

void CaricaProduzioneLanciDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Runs ahead of the article check, so that a demo loaded earlier without the causals still
    // receives them.
    causaliProduzione(w);
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM ANAMAG WHERE CODICE = 'PF-GIACCA'"), {})) {
        // The causals may just have been written, so this early return has to commit; without it
        // they would be lost on each run.
        tr.commit();
        return;
    }
    const QDate oggi = QDate::currentDate();
    for (const ArticoloLancio& a : kArticoli)
        InserisciArticoloDemo(w, QString::fromLatin1(a.codice), QVariant(),
                              {{QStringLiteral("DESCRIZIONE1"), QString::fromUtf8(a.descrizione)},
                               {QStringLiteral("UDM"), QString::fromLatin1(a.udm)},
                               {QStringLiteral("TIPOARTICOLO"), QString::fromLatin1(a.tipo)},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("PREZZOVENDITA"), a.prezzo}});
    // The bills of the two finished articles (extension "0": none).
    int nriga = 0;
    // The row number runs on across both products, so the waistcoat's only component is row 4, not
    // row 1. The quantities are per finished piece. They are all written as doubles, 8.0 included,
    // because the tuples of a braced list must share one type.
    for (const auto& [prodotto, componente, quantita] :
         {std::tuple{"PF-GIACCA", "MP-TESSUTO", 2.2}, std::tuple{"PF-GIACCA", "MP-FODERA", 1.4},
          std::tuple{"PF-GIACCA", "MP-BOTTONI", 8.0}, std::tuple{"PF-GILET", "MP-TESSUTO", 0.9}})
        w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(prodotto)},
                                {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("0")},
                                {QStringLiteral("NRIGA"), ++nriga},
                                {QStringLiteral("CODICECOMPONENTE"), QString::fromLatin1(componente)},
                                {QStringLiteral("QUANTITACOMPONENTE"), quantita}});

    // The production causals: the components' unload and the products' load.
    for (const auto& [codice, descrizione, presente, scarico] :
         {std::tuple{"SPR", "Scarico componenti per produzione", -1, true},
          std::tuple{"CPR", "Carico prodotti da produzione", 1, false}})
        if (!w.riga(QStringLiteral("SELECT 1 FROM CAUMAG1 WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(codice)}}))
            w.inserisci("CAUMAG1", {{QStringLiteral("CODICE"), QString::fromLatin1(codice)},
                                    {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(descrizione)},
                                    {QStringLiteral("MOVIMENTAQPRESENTE"), presente},
                                    {QStringLiteral("MOVIMENTAQALTRICARICHI"), scarico ? 0 : 1},
                                    {QStringLiteral("MOVIMENTAQALTRISCARICHI"), scarico ? 1 : 0},
                                    {QStringLiteral("AGGIORNAPREZZOMEDIO"), QStringLiteral("0")},
                                    {QStringLiteral("NOMEOPERAZIONE"), QString::fromLatin1(descrizione)}});
    w.impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SPR"));
    w.impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CPR"));

    // One row of an incoming note, with the texts that carry its production data.
    struct RigaNota {
        const char* articolo;
        const char* descrizione;
        double quantita;
        double prezzo;   // the work charged
        // Null when the row has no serial; the column is then stored as null, not as an empty
        // text.
        const char* seriale;
        // The tags give quantities for the whole row, not per piece, with a decimal comma. Two
        // jackets at 2.2 of cloth, 1.4 of lining and 8 buttons each therefore read 4,4, 2,8 and
        // 16.
        const char* note;
    };
    // Writes one complete note, heading and rows, within the open transaction. It captures by
    // reference, so it can be used only inside this function.
    const auto nota = [&](std::initializer_list<RigaNota> righe) {
        double totale = 0;
        // The total is needed before the rows exist, because the heading is inserted first and its
        // ID goes into each row. The first note gives 2 * 65 + 1.8 * 20 = 166, the second 30 + 70
        // = 100.
        for (const RigaNota& r : righe) totale += r.quantita * r.prezzo;
        // The number is asked for again at each call, after the previous note has been written.
        const qint64 id =
            InserisciNotaCaricoDemo(w, ProssimoNumeroDemo(w, "DDTCAR", QStringLiteral("DCAR1"), oggi), oggi, totale);
        int n = 0;
        // Numbering restarts at 1 for each note. IMPORTO uses the same product as the total above,
        // so the rows add up to the heading.
        for (const RigaNota& r : righe)
            w.inserisci("RIGHEDDTCAR",
                        {{QStringLiteral("CODICEDOCUMENTO"), id},
                         {QStringLiteral("NRIGA"), ++n},
                         {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.articolo)},
                         {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(r.descrizione)},
                         {QStringLiteral("UDM"), QStringLiteral("PZ")},
                         {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                         {QStringLiteral("PREZZOUNITARIO"), r.prezzo},
                         {QStringLiteral("IMPORTO"), r.quantita * r.prezzo},
                         {QStringLiteral("CODIVA"), 22},
                         {QStringLiteral("SERIALE"), r.seriale ? QVariant(QString::fromLatin1(r.seriale)) : QVariant()},
                         {QStringLiteral("NOTE"), QString::fromLatin1(r.note)}});
    };
    // The incoming note: the jacket made from cloth, lining and buttons with
    // their serials and the sewing; the cloth roll that gives two waistcoats.
    nota({{"PF-GIACCA", "Giacca su misura", 2, 65, nullptr,
           "<ART:MP-TESSUTO><SER:TESSU0001;24,5><Q UDM2:4,4><UDM2:MT><ART:MP-FODERA><SER:FODER0001;6><Q UDM2:2,8>"
           "<ART:MP-BOTTONI><SER:BOTTO0001;0,8><Q UDM2:16><LAV:LAV-CUCITURA;28>"},
          {"MP-TESSUTO", "Rotolo per gilet", 1.8, 20, "TESSU0002", "<FIN:PF-GILET><FIN:PF-GILET;45><LAV:LAV-CUCITURA;12>"}});
    // A note whose rows are all products: once launched, its launch writes
    // the products' unit values back into it.
    nota({{"PF-GILET", "Gilet su misura", 1, 30, nullptr, "<ART:MP-TESSUTO><SER:TESSU0003;24><Q UDM2:0,9><LAV:LAV-CUCITURA;14>"},
          {"PF-GIACCA", "Giacca da cerimonia", 1, 70, nullptr,
           "<ART:MP-TESSUTO><SER:TESSU0004;24><Q UDM2:2,2><ART:MP-FODERA><SER:FODER0002;6><Q UDM2:1,4>"
           "<LAV:LAV-CUCITURA;30>"}});

    // A launch made by hand: one jacket of the bill.
    const qint64 codice = w.generatore("CODICESTOPRODUZCOUNTER");
    // The heading and its row share the generated code. Unlike the launch in
    // CaricaProduzioneNoteDemo, this one names no source document, only a title.
    w.inserisci("STOPRODUZ", {{QStringLiteral("CODICE"), codice},
                              {QStringLiteral("DATA"), oggi},
                              {QStringLiteral("TITOLO"), QStringLiteral("Campionario autunno")}});
    w.inserisci("RSTOPRODUZ", {{QStringLiteral("CODICEPRODUZ"), codice},
                               {QStringLiteral("NRIGA"), 1},
                               {QStringLiteral("ARTICOLO"), QStringLiteral("PF-GIACCA")},
                               {QStringLiteral("QUANTITARICHIESTA"), 1},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")}});
    tr.commit();
}

} // namespace warfdemo
