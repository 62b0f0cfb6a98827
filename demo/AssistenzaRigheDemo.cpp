/*
 * Writes the settings, articles, carton type and supplier price exception that the row assistance
 * of the notes works with. The settings come first, and one of them also marks the archive as
 * loaded. The articles follow from one array, in which some rows refer to others by code: the
 * deposit of the drum, the start-up cost of the printed article, the carton of the polo shirts.
 * The carton's contents and the exception close the same transaction.
 */
#include "demo/AssistenzaRigheDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Expects a text that is present; optional columns go through the lambda testo below, which turns
// a null pointer into an empty QVariant.
QString t(const char* s) { return QString::fromUtf8(s); }

// Adds a general setting, with no user given. It does not look for an existing row of the same
// name, so a second call would leave two; the check at the top of the caller prevents that.
void impostazione(Scrittura& w, const char* nome, const char* testo)
{
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), t(nome)}, {QStringLiteral("TESTO"), t(testo)}});
}

} // namespace

void CaricaAssistenzaRigheDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The test is on the name alone, so an archive where the gift article was set by other means
    // is also left without the rest. Nothing has been written yet, so there is nothing to commit.
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM TABX WHERE NOME = 'CodiceArticoloOmaggio'"), {})) return;

    // Gift rows by hand, the start-up costs when the rows are closed.
    impostazione(w, "CodiceArticoloOmaggio", "OMAGGIO");
    impostazione(w, "CodiceIVAOmaggio", "22");
    impostazione(w, "AbilitaRipAvvInDDT", "1");

    // In the three numbers 0 means no value and is stored as NULL. STAMPATO has its start-up
    // article AVVIAMENTO in INFO2 and the threshold 10 in INFO4; FUSTO has 18.5 as the coefficient
    // of its second unit KG and CAUZIONE as linked article.
    const struct {
        const char *codice, *estensione, *descrizione, *tipo, *note, *collegato, *udm2, *avviamento;
        double coefficiente, soglia, prezzoAcquisto;
    } articoli[] = {
        {"OMAGGIO", nullptr, "Merce in omaggio", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
        {"AVVIAMENTO", nullptr, "Costo avviamento macchina", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
        {"STAMPATO", nullptr, "Stampato personalizzato", nullptr, nullptr, nullptr, nullptr, "AVVIAMENTO", 0, 10, 0},
        {"CAUZIONE", nullptr, "Cauzione fusto", nullptr, "<QUDM2MADRE>Vuoto a rendere", nullptr, nullptr, nullptr, 0, 0,
         0},
        {"FUSTO", nullptr, "Fusto olio 20 l", nullptr, nullptr, "CAUZIONE", "KG", nullptr, 18.5, 0, 0},
        {"MAGLIAPOLO00001", "S", "Maglia polo taglia S", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
        {"MAGLIAPOLO00001", "M", "Maglia polo taglia M", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
        {"MAGLIAPOLO00001", "L", "Maglia polo taglia L", nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
        {"MAGLIAPOLO00001C001", nullptr, "Cartone maglie polo S/M/L", "B", nullptr, nullptr, nullptr, nullptr, 0, 0, 0},
        {"CUCITURA", nullptr, "Lavorazione di cucitura", "L", nullptr, nullptr, nullptr, nullptr, 0, 0, 2.5},
    };
    auto testo = [](const char* s) { return s ? QVariant(t(s)) : QVariant(); };
    // Unit PZ and VAT code 22 are fixed in the statement for all ten rows. The three polo sizes
    // share one code and differ by ESTENSIONE.
    for (const auto& a : articoli)
        w.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, TIPOARTICOLO, NOTE, "
                                "CODICEARTCOLL, UDM2, COEFFUDM2, INFO2, INFO4, PREZZOACQUISTONETTO) VALUES "
                                "(GEN_ID(IDANAMAGCOUNTER, 1), :CODICE, :ESTENSIONE, :DESCRIZIONE, 'PZ', 22, :TIPO, :NOTE, "
                                ":COLLEGATO, :UDM2, :COEFF, :INFO2, :INFO4, :PREZZO)"),
                 {{QStringLiteral("CODICE"), t(a.codice)},
                  {QStringLiteral("ESTENSIONE"), testo(a.estensione)},
                  {QStringLiteral("DESCRIZIONE"), t(a.descrizione)},
                  {QStringLiteral("TIPO"), testo(a.tipo)},
                  {QStringLiteral("NOTE"), testo(a.note)},
                  {QStringLiteral("COLLEGATO"), testo(a.collegato)},
                  {QStringLiteral("UDM2"), testo(a.udm2)},
                  {QStringLiteral("COEFF"), a.coefficiente > 0 ? QVariant(a.coefficiente) : QVariant()},
                  {QStringLiteral("INFO2"), testo(a.avviamento)},
                  {QStringLiteral("INFO4"), a.soglia > 0 ? QVariant(a.soglia) : QVariant()},
                  {QStringLiteral("PREZZO"), a.prezzoAcquisto > 0 ? QVariant(a.prezzoAcquisto) : QVariant()}});

    // The carton type C001: two S, three M and one L.
    w.inserisci("TIPICARTONI", {{QStringLiteral("CODICE"), 1},
                                {QStringLiteral("DESCRIZIONE"), t("Cartone polo assortito")},
                                {QStringLiteral("BARCODE"), t("C001")}});
    // Six pieces per carton. The sizes must be spelled like the extensions of MAGLIAPOLO00001, and
    // the carton article's code is that code followed by the type's barcode: MAGLIAPOLO00001 and
    // C001 give MAGLIAPOLO00001C001.
    for (const auto& [taglia, quantita] : {std::pair{"S", 2}, std::pair{"M", 3}, std::pair{"L", 1}})
        w.inserisci("TIPICARTONEDIST", {{QStringLiteral("CODICETIPOCARTONE"), 1},
                                        {QStringLiteral("DESCRIZIONETAGLIAOPERATIVA"), t(taglia)},
                                        {QStringLiteral("QUANTITA"), quantita}});
    // A price exception of the supplier F0001 on the yarn, signalled when the
    // article is chosen on its incoming notes.
    if (!w.riga(QStringLiteral("SELECT FIRST 1 1 FROM ECCEZIONIF WHERE CODICE = 'EF-FILO'"), {}))
        w.inserisci("ECCEZIONIF", {{QStringLiteral("ID"), w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM ECCEZIONIF"), {})->at(0).v},
                                   {QStringLiteral("CODICE"), t("EF-FILO")},
                                   {QStringLiteral("CODICEARTICOLO"), t("FILO001")},
                                   {QStringLiteral("CODICEFORNITORE"), t("F0001")},
                                   {QStringLiteral("DATAINIZIOVALIDITA"), QDate(2020, 1, 1)},
                                   {QStringLiteral("DATAFINEVALIDITA"), QDate(2035, 12, 31)},
                                   {QStringLiteral("ATTIVA"), t("1")},
                                   {QStringLiteral("DESCRIZIONE"), t("Netto concordato filato")}});
    // One commit for everything is what lets a single setting vouch for the articles, the carton
    // and the exception.
    tr.commit();
}

} // namespace warfdemo
