/*
 * Writes the demo's outgoing notes into the company archive, with the cartons, stock and serial
 * entries they rely on, in a single transaction. Two queries on the note texts decide which of two
 * blocks runs, so an archive that has the first three notes can still receive the carton note.
 * Both blocks use the lambda nota, which inserts a header with its rows and returns the id that
 * ties cartons and updates to the note. The lambda collo reads the shared document number, so a
 * carton has to be made before the next note is.
 */
#include "demo/VerificaBarcodeDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// One row of a note. The pointers own nothing; articolo and descrizione must be set, while a null
// ubicazione, note or seriale is passed on as an empty QVariant.
struct Riga {
    const char *articolo, *descrizione;
    double quantita;
    const char *ubicazione, *note, *seriale;
};

} // namespace

void CaricaVerificaBarcodeDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    // Declared after tr, so it is destroyed first and can still refer to the transaction.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The carton note's text starts with the same words, so its presence makes both flags false. A
    // new archive gives true and true, one with just the first three notes gives false and true.
    const bool primaVolta = !w.riga(s("SELECT FIRST 1 1 FROM DDT WHERE NOTE STARTING WITH 'Verifica barcode'"), {});
    const bool cartoni = !w.riga(s("SELECT FIRST 1 1 FROM DDT WHERE NOTE = 'Verifica barcode: cartoni (modello VYK)'"), {});
    if (!primaVolta && !cartoni) return;
    const QDate oggi = QDate::currentDate();
    // The pattern lets through numbers of one to nine digits, which keeps the cast from failing on
    // a text such as 12/A and from overflowing, since 999999999 fits an INTEGER. The dates confine
    // the search to the current year, so the numbering starts again with a new one.
    const auto ultimo = w.riga(s("SELECT MAX(CAST(NDOCUMENTO AS INTEGER)) FROM DDT WHERE LINEA = 'DDT1' AND DATADOCUMENTO "
                                 "BETWEEN :DAL AND :AL AND NDOCUMENTO SIMILAR TO '[0-9]{1,9}'"),
                               {{s("DAL"), QDate(oggi.year(), 1, 1)}, {s("AL"), QDate(oggi.year(), 12, 31)}});
    // MAX over no rows still returns a row, holding NULL, which counts as 0. With 7 as the highest
    // number the next note is 0008.
    qint64 numero = ultimo && !(*ultimo)[0].isNull() ? (*ultimo)[0].asInt64() : 0;
    auto nota = [&](const char* testo, const std::vector<Riga>& righe) {
        // A generator's step is not undone by a rollback, so a failed run leaves a gap in the ids
        // but no duplicate.
        const auto g = w.riga(s("SELECT GEN_ID(IDDDTCOUNTER, 1) FROM RDB$DATABASE"), {});
        const qint64 id = g ? (*g)[0].asInt64() : 0;
        // Raises the shared number as it writes the header. The widths are minimums filled with
        // zeros: id 12 gives the SERDOC DDT100012.
        w.inserisci("DDT", {{s("ID"), id},
                            {s("LINEA"), s("DDT1")},
                            {s("DATADOCUMENTO"), oggi},
                            {s("NDOCUMENTO"), QStringLiteral("%1").arg(++numero, 4, 10, QLatin1Char('0'))},
                            {s("TIPODOCUMENTO"), s("DDTV")},
                            {s("CODICECLIENTE"), s("C0001")},
                            {s("NOTE"), s(testo)},
                            {s("SERDOC"), QStringLiteral("DDT1%1").arg(id, 5, 10, QLatin1Char('0'))},
                            {s("SCARICATO"), 0},
                            {s("STAMPATO"), s("0")},
                            {s("FATTURATO"), 0}});
        // Rows are numbered from 1 in the order given, which the later update of NRIGA 1 depends
        // on. At the fixed price of 10, a quantity of 4 amounts to 40.
        int n = 0;
        for (const Riga& r : righe)
            w.inserisci("RIGHEDDT", {{s("CODICEDOCUMENTO"), id},
                                     {s("NRIGA"), ++n},
                                     {s("CODICEARTICOLO"), s(r.articolo)},
                                     {s("DESCRIZIONE"), s(r.descrizione)},
                                     {s("UDM"), s("PZ")},
                                     {s("QUANTITAINCIFRE"), r.quantita},
                                     {s("PREZZOUNITARIO"), 10.0},
                                     {s("IMPORTO"), 10.0 * r.quantita},
                                     {s("CODIVA"), 22},
                                     {s("UBICAZIONE"), r.ubicazione ? QVariant(s(r.ubicazione)) : QVariant()},
                                     {s("NOTE"), r.note ? QVariant(s(r.note)) : QVariant()},
                                     {s("SERIALE"), r.seriale ? QVariant(s(r.seriale)) : QVariant()}});
        return id;
    };

    // Inserts a carton for a note and returns its id. The parameter nota hides the lambda of that
    // name, and numero is captured by reference, so the carton carries the number of the note made
    // last.
    auto collo = [&](qint64 nota, int progressivo, const QVariant& barcode) {
        const auto c = w.riga(s("SELECT GEN_ID(IDPKLISTCOLLICOUNTER, 1) FROM RDB$DATABASE"), {});
        const qint64 id = c ? (*c)[0].asInt64() : 0;
        w.inserisci("PKLISTCOLLI", {{s("ID"), id},
                                    {s("CODICE"), QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))},
                                    {s("LINEADOC"), s("DDT1")},
                                    {s("IDDOC"), nota},
                                    {s("DATADOC"), oggi},
                                    {s("NUMERODOC"), QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'))},
                                    {s("TOTCOLLIDOC"), -1},
                                    {s("PROGINCOLLIDOC"), progressivo},
                                    {s("SERIALE2CARTONE"), barcode},
                                    {s("TIPOCARTONE"), 40}});
        return id;
    };
    // Both blocks make cartons of type 40, so the type is ensured before either of them runs.
    if (!w.riga(s("SELECT 1 FROM TIPICARTONI WHERE CODICE = 40"), {}))
        w.inserisci("TIPICARTONI", {{s("CODICE"), 40}, {s("BARCODE"), s("TC40")}, {s("MODELLO"), s("Scatola 40x30x20")}});
    // The carton type's empty weight and measures, for the packing lists.
    w.esegui(s("UPDATE TIPICARTONI SET PESO = 0.45, LUNGHEZZA = 40, PROFONDITA = 30, ALTEZZA = 20 "
               "WHERE CODICE = 40 AND PESO IS NULL"),
             {});
    if (primaVolta) {
        // By article: two belts of three checked and saved.
        nota("Verifica barcode: per articolo",
             {{"MAGL001", "Maglia", 4, "F-BANC-01", " <TIPOUBICAZIONE=STOCK>", nullptr},
              {"CINT001", "Cintura", 3, "E-01-01",
               "Imballare a parte <TIPOUBICAZIONE=RIASS>\r<InfoPicking>Operatore=1;Quantita=2;Numero seq=2;</InfoPicking>", nullptr},
              {"MAGL001", "Maglia (seconda riga)", 1, "F-BANC-01", " <TIPOUBICAZIONE=STOCK>", nullptr}});

        // By location class: the belt split between shelf and pallet, with two
        // taken from the shelf; the sweaters from the pallet.
        nota("Verifica barcode: per classe di ubicazione",
             {{"CINT001", "Cintura", 5, "E-01-01",
               " <TIPOUBICAZIONE=RIASS-STOCK;QR=2;QS=3;UR=E-01-01;US=F-BANC-01><PICK=E-01-01:2>"
               "<InfoPicking>Operatore=1;Quantita=2;Numero seq=1;</InfoPicking>",
               nullptr},
              {"MAGL001", "Maglia", 2, "F-BANC-01", " <TIPOUBICAZIONE=STOCK>", nullptr}});
        // These four values are both the key of the search and the key columns of the insert,
        // which picks them by position, so their order matters.
        const ParametriSql giacenza{{s("MAGAZZINO"), 1}, {s("CODICEUBICAZIONE"), s("F-BANC-01")}, {s("CODICEARTICOLO"), s("MAGL001")},
                                    {s("ESTENSIONECODICE"), s("")}};
        if (w.riga(s("SELECT 1 FROM UBICAZIONI WHERE MAGAZZINO = 1 AND CODICEUBICAZIONE = 'F-BANC-01'"), {}) &&
            !w.riga(s("SELECT 1 FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = :MAGAZZINO AND CODICEUBICAZIONE = :CODICEUBICAZIONE "
                      "AND CODICEARTICOLO = :CODICEARTICOLO AND ESTENSIONECODICE = :ESTENSIONECODICE"),
                    giacenza))
            w.inserisci("UBICAZIONIGIACENZE", {giacenza[0], giacenza[1], giacenza[2], giacenza[3], {s("QUANTITAPRESENTE"), 6.0},
                                               {s("QUANTITAIMPEGNATA"), 0}});

        // By serial: three sweaters planned by serial, the first shipped into
        // carton 1; a fourth serial of the same article in stock.
        const qint64 seriali = nota("Verifica barcode: seriali (modello KELV2012)",
                                    {{"MAGL001", "Maglia", 1, "F-BANC-01", " <TIPOUBICAZIONE=STOCK>", "VB-MAGL001-0001"},
                                     {"MAGL001", "Maglia", 1, "F-BANC-01", " <TIPOUBICAZIONE=STOCK>", "VB-MAGL001-0002"},
                                     {"MAGL001", "Maglia", 1, "F-BANC-01", " <TIPOUBICAZIONE=STOCK>", "VB-MAGL001-0003"}});
        w.esegui(s("UPDATE RIGHEDDT SET SERIALEUSCITO = SERIALE WHERE CODICEDOCUMENTO = :ID AND NRIGA = 1"), {{s("ID"), seriali}});
        for (const char* seriale : {"VB-MAGL001-0001", "VB-MAGL001-0002", "VB-MAGL001-0003", "VB-MAGL001-0004"})
            if (!w.riga(s("SELECT 1 FROM ANASERMAG WHERE CODICEBARCODE = :S"), {{s("S"), s(seriale)}}))
                w.inserisci("ANASERMAG", {{s("CODICEBARCODE"), s(seriale)},
                                          {s("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                          {s("CODICEARTICOLO"), s("MAGL001")},
                                          {s("RIFLINEADOCINGRESSO"), s("DCAR1")},
                                          {s("RIFIDORDWEB"), 1},
                                          {s("RIFIDORDIMPEGNO"), 1}});
        // The call to collo sits in the parameter list, so the carton is inserted and its id known
        // before this statement runs.
        w.esegui(s("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA, SERIALE, SERIALEUSCITO) VALUES "
                   "(GEN_ID(IDPKLISTARTICOLICOUNTER, 1), :C, 'MAGL001', 1, 'VB-MAGL001-0001', 'VB-MAGL001-0001')"),
                 {{s("C"), collo(seriali, 1, QVariant())}});
    }
    if (cartoni) {
        // A packing station's note (model "VYK"): two sweaters already in
        // carton VYK-0001, the belts still to pack.
        const qint64 id = nota("Verifica barcode: cartoni (modello VYK)",
                               {{"MAGL001", "Maglia", 3, "F-BANC-01", nullptr, nullptr},
                                {"CINT001", "Cintura", 2, "E-01-01", nullptr, nullptr}});
        // Two of the 3 sweaters on the note go into the carton, which leaves 1 to pack besides the
        // belts.
        w.esegui(s("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, QUANTITA) VALUES "
                   "(GEN_ID(IDPKLISTARTICOLICOUNTER, 1), :C, 'MAGL001', 2)"),
                 {{s("C"), collo(id, 1, s("VYK-0001"))}});
    }
    tr.commit();
}

} // namespace warfdemo
