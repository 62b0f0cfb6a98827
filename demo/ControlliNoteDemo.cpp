/*
 * Sets up a small case on which the checks of outgoing notes can be tried: settings, articles, a
 * short stock and two notes. One setting marks the whole set as present, so it is tested first and
 * everything else follows in the same transaction. The parts are tied together by plain codes: the
 * notes, the stock and the notice repeat article codes, the line DDT1 and a note number, and a
 * code changed in one place must be changed in the others.
 */
#include "demo/ControlliNoteDemo.h"

#include <QDate>
#include <QDateTime>
#include <utility>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Decodes UTF-8, which the accented letter in one of the row descriptions needs.
QString t(const char* s) { return QString::fromUtf8(s); }

// The generator's name is joined into the SQL text because it cannot be a parameter, so pass only
// constants. The number drawn stays used even if the transaction is rolled back.
qint64 generatore(Scrittura& w, const char* nome)
{
    const auto r = w.riga(QStringLiteral("SELECT GEN_ID(") + QString::fromLatin1(nome) + QStringLiteral(", 1) FROM RDB$DATABASE"), {});
    return r ? (*r)[0].asInt64() : 0;
}

struct RigaNota {
    const char* codice;
    const char* descrizione;
    double quantita, prezzo;
};

// Writes the header first and then its rows, which refer to it by ID. Rows are numbered from 1 in
// the order given.
qint64 nota(Scrittura& w, const char* tipo, const char* numero, const char* cliente, const QDate& data,
            std::initializer_list<RigaNota> righe)
{
    const qint64 id = generatore(w, "IDDDTCOUNTER");
    double totale = 0;
    // The total uses the same product as each row's IMPORTO, so header and rows agree: 5 x 12 + 3
    // x 20 = 120 for note 9001.
    for (const RigaNota& r : righe) totale += r.quantita * r.prezzo;
    w.inserisci("DDT", {{QStringLiteral("ID"), id},
                        {QStringLiteral("LINEA"), QStringLiteral("DDT1")},
                        {QStringLiteral("DATADOCUMENTO"), data},
                        {QStringLiteral("NDOCUMENTO"), t(numero)},
                        {QStringLiteral("TIPODOCUMENTO"), t(tipo)},
                        {QStringLiteral("CODICECLIENTE"), t(cliente)},
                        {QStringLiteral("SCARICATO"), 0},
                        {QStringLiteral("FATTURATO"), 0},
                        {QStringLiteral("TOTALEIMPONIBILE"), totale}});
    int n = 0;
    for (const RigaNota& r : righe)
        w.inserisci("RIGHEDDT", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                 {QStringLiteral("NRIGA"), ++n},
                                 {QStringLiteral("CODICEARTICOLO"), t(r.codice)},
                                 {QStringLiteral("DESCRIZIONE"), t(r.descrizione)},
                                 {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                 {QStringLiteral("PREZZOUNITARIO"), r.prezzo},
                                 {QStringLiteral("IMPORTO"), r.quantita * r.prezzo},
                                 {QStringLiteral("CODIVA"), 22}});
    return id;
}

// Inserts without looking for an existing row, relying on the caller's test at the start.
void impostazione(Scrittura& w, const char* nome, const char* testo)
{
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), t(nome)}, {QStringLiteral("TESTO"), t(testo)}});
}

} // namespace

void CaricaControlliNoteDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // Leaves before anything is written. The other settings and rows are not tested one by one.
    if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM TABX WHERE NOME = 'SogliaSpeseAmm'"), {})) return;

    // Notes under 100 of taxable get a charge of 7,50 when printed.
    impostazione(w, "SogliaSpeseAmm", "100");
    // Stored as text, with a decimal comma.
    impostazione(w, "SupplSpeseAmm", "7,50");
    // The code must match the article AMM inserted below.
    impostazione(w, "CodArtSpeseAmm", "AMM");
    // Articles with a second unit name it in ANAMAG.UDM2.
    impostazione(w, "InfoUDM2", "UDM2");
    // The pre-note notices of the outgoing line.
    impostazione(w, "AbilitaSegnalazPrebol", "1");
    impostazione(w, "LineaSegnalazPrebol", "DDT1");

    const struct {
        const char *codice, *descrizione, *udm2;
    } articoli[] = {
        {"AMM", "Spese amministrative", nullptr},
        {"SCARSO", "Articolo con poca giacenza", nullptr},
        {"TESSUTO", "Tessuto al metro (anche in kg)", "KG"},
    };
    // Articles without a second unit pass an invalid QVariant rather than an empty text.
    for (const auto& a : articoli)
        w.esegui(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, UDM2) VALUES "
                                "(GEN_ID(IDANAMAGCOUNTER, 1), :CODICE, :DESCRIZIONE, 'PZ', 22, :UDM2)"),
                 {{QStringLiteral("CODICE"), t(a.codice)},
                  {QStringLiteral("DESCRIZIONE"), t(a.descrizione)},
                  {QStringLiteral("UDM2"), a.udm2 ? QVariant(t(a.udm2)) : QVariant()}});
    // Two pieces of the short article on the current opening of warehouse 1.
    const auto apertura = w.riga(QStringLiteral("SELECT COALESCE(MAX(IDAPERTURA), 0) FROM APERTUREMAG WHERE MAGAZZINO = 1"), {});
    // With no opening for warehouse 1 the row goes under opening 0. The quantity 2 appears here
    // twice and again in the movement below; change all three together.
    w.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, GIACENZAINIZIALE) "
                            "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, :APERTURA, 'SCARSO', NULL, 2, 2)"),
             {{QStringLiteral("APERTURA"), apertura ? (*apertura)[0].asInt64() : 0}});
    // The stock agrees with its movements: an initial stock of two.
    w.esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, CODICEARTICOLO, QUANTITA) "
                            "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'GI', :DATA, 'Giacenza iniziale', 'SCARSO', 2)"),
             {{QStringLiteral("DATA"), QDate::currentDate()}});

    // The outgoing line warns about negatives and requires the second unit.
    w.esegui(QStringLiteral("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = 1 WHERE NOME = 'DDT1'"), {});
    // The classifications an authorised negative is filed under.
    for (const auto& c : {std::pair{"RIT", "Ritardo del carico fornitore"}, std::pair{"ERR", "Errore di inventario"},
                          std::pair{"URG", "Consegna urgente al cliente"}})
        w.esegui(QStringLiteral("INSERT INTO CLASSNEG (CODICE, DESCRIZIONE) VALUES (:CODICE, :DESCRIZIONE)"),
                 {{QStringLiteral("CODICE"), t(c.first)}, {QStringLiteral("DESCRIZIONE"), t(c.second)}});
    // The date is taken once, so the notice carries the same date as note 9002 even if midnight
    // passes during the run.
    const QDate oggi = QDate::currentDate();
    // Five pieces of SCARSO are asked for with two in stock, which would leave -3. The taxable
    // amount of 120 is above the threshold of 100.
    nota(w, "DDTV", "9001", "C0001", oggi,
         {{"SCARSO", "Articolo con poca giacenza", 5, 12}, {"TESSUTO", "Tessuto senza quantità in kg", 3, 20}});
    // One piece out of two leaves the stock positive, while the taxable amount of 20 falls under
    // the threshold of 100.
    nota(w, "DDTV", "9002", "C0002", oggi, {{"SCARSO", "Articolo con poca giacenza", 1, 20}});
    // The notice names its note by line, date and number, so these must repeat the values given to
    // note 9002.
    w.inserisci("SEGNALAZPREBOL", {{QStringLiteral("ID"), 1},
                                   {QStringLiteral("LINEAPREBOLLA"), QStringLiteral("DDT1")},
                                   {QStringLiteral("DATAPREBOLLA"), oggi},
                                   {QStringLiteral("NUMEROPREBOLLA"), QStringLiteral("9002")},
                                   {QStringLiteral("SEGNALAZIONE"), QStringLiteral("Integrazione pronta in magazzino")},
                                   {QStringLiteral("DATAORA"), QDateTime(oggi, QTime(9, 30))},
                                   {QStringLiteral("STATUS"), QStringLiteral("INSERITO")}});
    tr.commit();
}

} // namespace warfdemo
