/*
 * Fills a company archive with classifications, articles, stock, a bill of materials and work
 * steps for the bulk article tools. One function writes it all through a single Scrittura inside
 * one transaction, and returns early when the first article is already there. Classification
 * entries go in first, then the articles that quote them by DESCRIZIONE, then movements and stock,
 * and last the bill and steps of DUPL001. Arrays of constants drive most inserts, so a further
 * case is usually one more row in an array.
 */
#include "demo/ArticoliMassiviDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {
// A null pointer becomes an empty QVariant, which keeps an absent text apart from an empty string.
// fromUtf8 matters because one description below holds an accented letter.
QVariant testo(const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); }
} // namespace

// The check for MASS001, the inserts and the commit share one transaction, so that one article
// stands for the whole set. A row added to the arrays below therefore reaches only archives that
// have not been loaded yet.
void CaricaArticoliMassiviDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    // Declared after tr and so destroyed before it, while the transaction it was given still
    // exists; keep this order.
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    if (w.riga(QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'MASS001'"), {})) {
        // Nothing has been written at this point; the commit only ends the transaction opened for
        // the check.
        tr.commit();
        return;
    }

    // Classification entries with their abbreviations (DESCRIZIONE2).
    struct Voce {
        // lista selects the table and codice counts only inside it: 9001 occurs in all six lists
        // without a clash.
        int lista, codice;
        // padre goes to CODICECOLLEGAMENTO and is null in all the rows below, so no entry is
        // linked to another.
        const char *descrizione, *descrizione1, *sigla, *padre;
    };
    // DUPL001 quotes one entry of each list, with the abbreviations L, RO, TV, PINO, GR and O;
    // DUPL003 quotes only LEGNO and BLU, that is L and B.
    const Voce voci[] = {
        {1, 9001, "LEGNO", "Legno massello", "L", nullptr},
        {2, 9001, "ROSSO", "Rosso", "RO", nullptr},
        {2, 9002, "BLU", "Blu (sigla corta)", "B", nullptr},
        {3, 9001, "TAVOLI", "Tavoli", "TV", nullptr},
        {4, 9001, "PINO", "Pino", "PINO", nullptr},
        {4, 9002, "FAGGIO", "Faggio (variante da bloccare)", "FA", nullptr},
        {5, 9001, "GRANDE", "Grande", "GR", nullptr},
        {6, 9001, "OPACO", "Opaco", "O", nullptr},
    };
    for (const Voce& v : voci) {
        // A table name cannot be a bound parameter, so it is built into the SQL text; lista comes
        // from the constants above, and 4 gives CLASSIFICAZIONE4.
        const QString tabella = QStringLiteral("CLASSIFICAZIONE%1").arg(v.lista);
        // Either match is enough to pass over an entry, so a number or a DESCRIZIONE the archive
        // already uses is neither doubled nor changed.
        if (w.riga(QStringLiteral("SELECT 1 FROM ") + tabella + QStringLiteral(" WHERE CODICE = :C OR DESCRIZIONE = :D"),
                   {{QStringLiteral("C"), v.codice}, {QStringLiteral("D"), testo(v.descrizione)}}))
            continue;
        w.esegui(QStringLiteral("INSERT INTO ") + tabella +
                     QStringLiteral(" (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2, CODICECOLLEGAMENTO) VALUES (:C, :D, "
                                    ":D1, :S, :P)"),
                 {{QStringLiteral("C"), v.codice},
                  {QStringLiteral("D"), testo(v.descrizione)},
                  {QStringLiteral("D1"), testo(v.descrizione1)},
                  {QStringLiteral("S"), testo(v.sigla)},
                  {QStringLiteral("P"), testo(v.padre)}});
    }

    // The first customer by code. With no customers value(0) yields an empty string, and CLIENTE
    // is then left NULL on the two CLIART articles.
    const QString cliente = w.colonna(QStringLiteral("SELECT FIRST 1 CODICE FROM CLIENTI ORDER BY CODICE"), {}).value(0);
    struct Articolo {
        const char *codice, *estensione, *descrizione;
        // Element n goes to column CLASSIFICAZIONE n + 1, as the DESCRIZIONE text and not the
        // number. Elements not given are set to null: LEGNO and BLU alone fill the first two
        // columns and leave the other four NULL.
        const char* classi[6];
        const char *info1, *note;
        // In the blocking group the STATUS values 0 and 3 belong to the active articles and 1 to
        // the inactive one, so both active values are covered.
        int opMassiva, status;
        // A replacement is written at both ends: CATENA-A has CATENA-B as sostituente and CATENA-B
        // has CATENA-A as precedente. Change the two together, or the chain reads differently from
        // each end.
        const char *precedente, *sostituente;
        bool delCliente;
    };
    // The values are matched to the fields by position, so a field inserted in the middle of the
    // struct needs a value at the same place in each row.
    const Articolo articoli[] = {
        // Mass operations: three flagged, one not.
        {"MASS001", nullptr, "Sedia impilabile", {}, nullptr, nullptr, 1, 0, nullptr, nullptr, false},
        {"MASS002", nullptr, "Sgabello", {}, nullptr, nullptr, 1, 1, nullptr, nullptr, false},
        {"MASS003", "S", "Panca taglia S", {}, nullptr, nullptr, 1, 3, nullptr, nullptr, false},
        {"MASS004", nullptr, "Panchetta (non selezionata)", {}, nullptr, nullptr, 0, 0, nullptr, nullptr, false},
        // Duplication: the full code, no classification, a short abbreviation.
        {"DUPL001", "M", "Tavolo in pino", {"LEGNO", "ROSSO", "TAVOLI", "PINO", "GRANDE", "OPACO"}, "+", nullptr, 0, 0,
         nullptr, nullptr, false},
        {"DUPL002", nullptr, "Tavolino senza classificazioni", {}, "+", nullptr, 0, 0, nullptr, nullptr, false},
        {"DUPL003", nullptr, "Tavolo blu", {"LEGNO", "BLU"}, "+", nullptr, 0, 0, nullptr, nullptr, false},
        // Blocking: the faggio variant, two active articles and an inactive one.
        {"BLOC001", nullptr, "Tavolo faggio", {"LEGNO", "ROSSO", "TAVOLI", "FAGGIO"}, nullptr, nullptr, 0, 0, nullptr,
         nullptr, false},
        {"BLOC002", "L", "Tavolo faggio L", {"LEGNO", "ROSSO", "TAVOLI", "FAGGIO"}, nullptr, nullptr, 0, 3, nullptr,
         nullptr, false},
        {"BLOC003", nullptr, "Tavolo faggio (non attivo)", {"LEGNO", "ROSSO", "TAVOLI", "FAGGIO"}, nullptr, nullptr, 0,
         1, nullptr, nullptr, false},
        // Chains: A replaced by B, B by C; and a code that names itself.
        {"CATENA-A", nullptr, "Filtro vecchio", {}, nullptr, nullptr, 0, 0, nullptr, "CATENA-B", false},
        {"CATENA-B", nullptr, "Filtro intermedio", {}, nullptr, nullptr, 0, 0, "CATENA-A", "CATENA-C", false},
        {"CATENA-C", nullptr, "Filtro nuovo", {}, nullptr, nullptr, 0, 0, "CATENA-B", nullptr, false},
        {"CATENA-X", nullptr, "Filtro con se stesso come precedente", {}, nullptr, nullptr, 0, 0, "CATENA-X", nullptr,
         false},
        // Maintenance: a customer's articles with notes, one already tagged.
        {"CLIART01", nullptr, "Articolo del cliente", {}, nullptr, "Confezione regalo", 0, 0, nullptr, nullptr, true},
        {"CLIART02", nullptr, "Articolo del cliente (già marcato)", {}, nullptr, "<DESCRAGG>Nota</DESCRAGG>", 0, 0, nullptr,
         nullptr, true},
    };
    for (const Articolo& a : articoli) {
        // Drawn before the insert because the same id goes into the ANAMAG row and its ANAMAG2
        // row.
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        ParametriSql p{{QStringLiteral("ID"), id},
                       {QStringLiteral("CODICE"), testo(a.codice)},
                       {QStringLiteral("ESTENSIONE"), testo(a.estensione)},
                       {QStringLiteral("TIPOARTICOLO"), QStringLiteral("C")},
                       {QStringLiteral("DESCRIZIONE1"), testo(a.descrizione)},
                       {QStringLiteral("UDM"), QStringLiteral("PZ")},
                       {QStringLiteral("STATUS"), a.status},
                       {QStringLiteral("OPMASSIVA"), a.opMassiva},
                       {QStringLiteral("INFO1"), testo(a.info1)},
                       {QStringLiteral("NOTE"), testo(a.note)},
                       {QStringLiteral("CODICEPRECEDENTE"), testo(a.precedente)},
                       {QStringLiteral("CODICESOSTITUENTE"), testo(a.sostituente)},
                       {QStringLiteral("CLIENTE"), a.delCliente && !cliente.isEmpty() ? QVariant(cliente) : QVariant()},
                       {QStringLiteral("PREZZOVENDITA"), 49.0},
                       {QStringLiteral("DATACREAZIONE"), QDate(2024, 3, 1)}};
        for (int n = 0; n < 6; ++n) p.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(n + 1), testo(a.classi[n])});
        w.inserisci("ANAMAG", p);
        // Every article of the register has its second record, but one:
        // the alignment job has one to add.
        if (QByteArray(a.codice) != "MASS004")
            w.inserisci("ANAMAG2", {{QStringLiteral("ID"), id},
                                    {QStringLiteral("CODICE"), testo(a.codice)},
                                    {QStringLiteral("ESTENSIONE"), testo(a.estensione)}});
    }
    // Stock in the main warehouse for the stock-based operation, loaded by
    // a movement so that the stock agrees with the movements.
    for (const char* c : {"MASS001", "MASS004"}) {
        // MASS001 is flagged for the mass operations and MASS004 is not, so a choice by stock and
        // a choice by flag give different articles.
        w.inserisci("MOVMAG", {{QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                               {QStringLiteral("MAGAZZINO"), 1},
                               {QStringLiteral("CAUSALE"), QStringLiteral("CA")},
                               {QStringLiteral("DATA"), QDate(2024, 3, 1)},
                               {QStringLiteral("NOMEOPERAZIONE"), QStringLiteral("Carico da fornitore")},
                               {QStringLiteral("CODICEARTICOLO"), testo(c)},
                               {QStringLiteral("QUANTITA"), 12}});
        // Both quantities repeat the 12 of the movement above, the only one written for the
        // article here; change the three figures together.
        w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                {QStringLiteral("MAGAZZINO"), 1},
                                {QStringLiteral("IDAPERTURA"), 1},
                                {QStringLiteral("CODICE"), testo(c)},
                                {QStringLiteral("QUANTITAPRESENTE"), 12},
                                {QStringLiteral("QACQUISTATA"), 12}});
    }

    // The bill of materials and two steps of the article to duplicate.
    for (int r = 1; r <= 2; ++r)
        w.inserisci("DISTINT", {{QStringLiteral("CODICEARTICOLO"), QStringLiteral("DUPL001")},
                                {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("M")},
                                {QStringLiteral("NRIGA"), r},
                                {QStringLiteral("CODICECOMPONENTE"), r == 1 ? QStringLiteral("PIANO") : QStringLiteral("GAMBA")},
                                {QStringLiteral("QUANTITACOMPONENTE"), r == 1 ? 1 : 4},
                                {QStringLiteral("DESCRIZIONECOMPONENTE"), r == 1 ? QStringLiteral("Piano") : QStringLiteral("Gamba")}});
    for (int f = 1; f <= 2; ++f) {
        // The step's id is needed before its components, which point back to it through IDDISTLAV.
        const qint64 fase = w.generatore("IDDISTLAVCOUNTER");
        // Code and extension together name the article: DUPL001 is stored with extension M, so the
        // bill and the steps must carry the M as well.
        w.inserisci("DISTLAV", {{QStringLiteral("ID"), fase},
                                {QStringLiteral("CODICEARTICOLO"), QStringLiteral("DUPL001")},
                                {QStringLiteral("ESTENSIONECODICE"), QStringLiteral("M")},
                                {QStringLiteral("SEQUENZA"), f},
                                {QStringLiteral("CODICELAVORAZIONE"), f == 1 ? QStringLiteral("TAGLIO") : QStringLiteral("MONTAGGIO")}});
        // Both steps get VITE1, VITE2 and VITE3 in quantities 2, 4 and 6, so IDDISTLAV alone tells
        // the rows of one step from those of the other.
        for (int c = 1; c <= 3; ++c)
            w.inserisci("DISTART", {{QStringLiteral("IDDISTLAV"), fase},
                                    {QStringLiteral("SEQUENZA"), c},
                                    {QStringLiteral("CODICECOMPONENTE"), QStringLiteral("VITE%1").arg(c)},
                                    {QStringLiteral("QUANTITA"), c * 2}});
    }
    // A statement that throws leaves the function before this line, so the articles are not
    // committed without their stock, bill and steps.
    tr.commit();
}

} // namespace warfdemo
