/*
 * Loads a jacket in three sizes, a customer order and a delivery note that delivers part of that
 * order. The public function opens one transaction and passes a single Scrittura to two helpers,
 * so that their rows are committed together. The jacket helper looks for each size itself, while
 * the order helper has no check of its own and relies on the tests its caller makes. The order has
 * to be written before the note, because the note's first row carries the id of an order movement.
 */
#include "demo/EticDocumentoDemo.h"

#include <QDate>

#include "demo/NoteDemo.h"
#include "demo/OrdiniDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Order, note and stock movements use this one code, and the load tests that it exists before any
// of them is written.
const char* const kCliente = "C0001";
// Also the mark of a finished load: the order is written only when no ORDC row has this text in
// NUMEROORDINECLI, so a changed text would give an already loaded archive a second order and note.
const char* const kRiferimento = "Etichette per il negozio";

// Each call writes a new order, so the caller must have checked the lines, the customer and the
// reference first. The id returned by ScriviOrdineDemo then ties the wordings and the movement to
// the order.
void ordineEnota(Scrittura& w, const QDate& oggi)
{
    // CAMI001 M on three rows whose wordings differ: the labels take the
    // first row's; CINT001 is delivered 4 of 6 by the note below.
    const qint64 ordine = ScriviOrdineDemo(
        w, {"ORDC1", kCliente, true, {{"CAMI001", "M", 2}, {"CINT001", nullptr, 6}, {"CAMI001", "M", 3}, {"CAMI001", "M", 1}},
            QString::fromLatin1(kRiferimento)},
        oggi);
    // nriga follows the place of the row in the list above: 1, 3 and 4 are CAMI001, 2 is CINT001.
    // An UPDATE that finds no row is no error in SQL, so a wrong number would only leave a wording
    // out.
    const struct {
        int nriga;
        const char *riferimento, *cartone, *lotto;
    } diciture[] = {{1, "PO-7781", "6", "L2401"}, {2, "PO-7781", "12", "L2398"}, {3, "PO-7790", "6", "L2402"},
                    {4, "PO-7781", "4", "L2401"}};
    for (const auto& d : diciture)
        w.esegui(QStringLiteral("UPDATE RIGHEORDC SET UBICAZIONE = :RIF, CODICECARTONE = :CARTONE, SERIALE = :LOTTO "
                                "WHERE CODICEDOCUMENTO = :ID AND NRIGA = :NRIGA"),
                 {{QStringLiteral("RIF"), QString::fromLatin1(d.riferimento)},
                  {QStringLiteral("CARTONE"), QString::fromLatin1(d.cartone)},
                  {QStringLiteral("LOTTO"), QString::fromLatin1(d.lotto)},
                  {QStringLiteral("ID"), ordine},
                  {QStringLiteral("NRIGA"), d.nriga}});
    // The delivered quantity is kept on the order's movement, not on its row, so the movement of
    // row 2 is looked up by document, line and row number.
    const auto movimento = w.riga(QStringLiteral("SELECT ID FROM MOVORD WHERE RIFIDDOC = :ID AND RIFLINEADOC = 'ORDC1' AND "
                                                 "RIFNRIGADOC = 2"),
                                  {{QStringLiteral("ID"), ordine}});
    // Without that movement the note is left out, while the order and its wordings remain for the
    // caller to commit.
    if (!movimento) return;
    const qint64 idMovimento = (*movimento)[0].asInt64();
    // Must agree with the quantity of CINT001 in the note's rows below: 4 of the 6 ordered, which
    // leaves 2 to deliver.
    w.esegui(QStringLiteral("UPDATE MOVORD SET QUANTITAEVASA = 4 WHERE ID = :ID"), {{QStringLiteral("ID"), idMovimento}});

    // Moved, so that the articles' history opens it.
    const qint64 nota = w.generatore("IDDDTCOUNTER");
    // Taken once and used for both the header and the movements, which must show the same number.
    const QString numero = ProssimoNumeroDemo(w, "DDT", QStringLiteral("DDT1"), oggi);
    w.inserisci("DDT", {{QStringLiteral("ID"), nota},
                        {QStringLiteral("LINEA"), QStringLiteral("DDT1")},
                        {QStringLiteral("DATADOCUMENTO"), oggi},
                        {QStringLiteral("NDOCUMENTO"), numero},
                        {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("DDTV")},
                        {QStringLiteral("CODICECLIENTE"), QString::fromLatin1(kCliente)},
                        {QStringLiteral("COLLI"), 1},
                        {QStringLiteral("SCARICATO"), 1},
                        {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                        {QStringLiteral("FATTURATO"), 0}});
    // An empty QVariant marks the row without order and is passed on to RIFMOVORD as it is.
    const struct {
        const char* codice;
        double quantita;
        QVariant movimento;
    } righe[] = {{"CINT001", 4, idMovimento}, {"MAGL002", 3, QVariant()}};
    int nriga = 0;
    double totale = 0;
    for (const auto& r : righe) {
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, nullptr);
        // An article missing from the archive is skipped before nriga grows, so the rows stay
        // numbered without gaps: without CINT001, MAGL002 becomes row 1.
        if (!a) continue;
        const double importo = r.quantita * a->prezzoVendita;
        totale += importo;
        ++nriga;
        // The movement gets the same note id and row number as the RIGHEDDT row below, which is
        // what lets the two be matched.
        MovimentoRigaDemo m{QStringLiteral("DDTV"), QStringLiteral("DDT1"), numero, oggi, nota, nriga};
        m.colonnaPersona = QStringLiteral("CODICECLIENTE");
        m.persona = QString::fromLatin1(kCliente);
        m.codice = QString::fromLatin1(r.codice);
        m.quantita = r.quantita;
        m.prezzo = a->prezzoVendita;
        MovimentaRigaDemo(w, m);
        w.inserisci("RIGHEDDT", {{QStringLiteral("CODICEDOCUMENTO"), nota},
                                 {QStringLiteral("NRIGA"), nriga},
                                 {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                 {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                 {QStringLiteral("UDM"), a->udm},
                                 {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                 {QStringLiteral("PREZZOUNITARIO"), a->prezzoVendita},
                                 {QStringLiteral("IMPORTO"), importo},
                                 {QStringLiteral("CODIVA"), a->codIva},
                                 {QStringLiteral("RIFMOVORD"), r.movimento}});
    }
    // The header was inserted before its rows, so the total can only be set here. It sums just the
    // rows written and is 0 when both articles are missing.
    w.esegui(QStringLiteral("UPDATE DDT SET TOTALEIMPONIBILE = :T WHERE ID = :ID"),
             {{QStringLiteral("T"), totale}, {QStringLiteral("ID"), nota}});
}

void giacca(Scrittura& w)
{
    // Sizes of the old serial composition: the last "0" is dropped on the
    // label. 450 has its own QY code, 430 lacks the Privalia EAN.
    const struct {
        // A null pointer stands for a missing code and becomes an empty QVariant in INFO1 or
        // CODICE2.
        const char *taglia, *eanPrivalia, *codiceQY;
    } taglie[] = {{"440", "8051234000440", nullptr}, {"450", "8051234000457", "QY0450"}, {"430", nullptr, nullptr}};
    for (const auto& t : taglie) {
        // Tested size by size, so a later load adds only the sizes that are missing.
        if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'QYGIACCA0001' AND ESTENSIONE = :E"),
                   {{QStringLiteral("E"), QString::fromLatin1(t.taglia)}}))
            continue;
        InserisciArticoloDemo(w, QStringLiteral("QYGIACCA0001"), QString::fromLatin1(t.taglia),
                              {{QStringLiteral("DESCRIZIONE1"), QStringLiteral("Giacca trapuntata")},
                               {QStringLiteral("TIPOARTICOLO"), QStringLiteral("C")},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("PREZZOVENDITA"), 129.0},
                               {QStringLiteral("CLASSIFICAZIONE3"), QStringLiteral("GT24")},
                               {QStringLiteral("CLASSIFICAZIONE4"), QStringLiteral("NERO")},
                               {QStringLiteral("INFO1"), t.eanPrivalia ? QVariant(QString::fromLatin1(t.eanPrivalia)) : QVariant()},
                               {QStringLiteral("CODICE2"), t.codiceQY ? QVariant(QString::fromLatin1(t.codiceQY)) : QVariant()},
                               {QStringLiteral("STATUS"), 0}});
    }
}

} // namespace

void CaricaEticDocumentoDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    // Declared after the transaction and so destroyed before it, while tr still exists.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    w.impostazione(QStringLiteral("DicitureSpecialiTestoOrdC"), QStringLiteral("1"));
    giacca(w);
    // Evaluated left to right and stopped at the first test that fails. The jacket and the setting
    // above do not depend on it.
    if (w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'ORDC1'"), {}) &&
        w.riga(QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = 'DDT1'"), {}) &&
        w.riga(QStringLiteral("SELECT 1 FROM CLIENTI WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(kCliente)}}) &&
        !w.riga(QStringLiteral("SELECT 1 FROM ORDC WHERE NUMEROORDINECLI = :RIF"),
                {{QStringLiteral("RIF"), QString::fromLatin1(kRiferimento)}}))
        ordineEnota(w, QDate::currentDate());
    // Reached also when the order is skipped, so that the jacket and the setting are kept.
    tr.commit();
}

} // namespace warfdemo
