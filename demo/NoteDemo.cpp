/*
 * Fills the archive with a fixed set of transport notes and moves the stock of those marked as
 * moved. CaricaNoteDemo opens one transaction, reads the warehouse opening and each kind's
 * numbering and stock causal once, then writes note after note through scriviNota; rows go in
 * before their header, which needs their total. MovimentaRigaDemo does the stock part for a single
 * row inside a transaction its caller owns. Both take the causal from the archive's document
 * types, so CorreggiTipiDocumentoDemo has to run first where those types name none, otherwise the
 * notes are written unmoved.
 */
#include "demo/NoteDemo.h"

#include <QVariant>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "warehouse/data/ScritturaMovimenti.h"

namespace warfdemo {

namespace {

using warf::ParametriSql;

// The warehouse of the demo's note lines (they name none): the head office.
constexpr int kMagazzino = 1;

// A row holds no price or description, because scriviNota reads them from the article when it
// writes the note. The row FILO001, none, 25, TA-MERINO therefore means 25 units without an
// extension, with the partner's own code and no serial.
struct RigaDemo {
    const char* codice;
    const char* estensione;  // nullptr: none
    double quantita;
    const char* codiceCliFor = nullptr;  // the partner's own article code
    const char* seriale = nullptr;
};

// The flag scaricata is a request: scriviNota honours it only when a causal and a warehouse
// opening are found. The flag fatturata just marks the header, and no invoice is written along
// with it.
struct NotaDemo {
    bool carico;          // incoming (purchase) note
    const char* persona;  // customer or supplier code
    bool scaricata;       // moved: stock movements written
    bool fatturata;
    double speseTrasporto;
    std::vector<RigaDemo> righe;
};

// What the notes of one kind are written with.
struct Tipo {
    // The person's column is named twice, once for the note header and once for the movement, so
    // that the two tables may differ. The field causaleDemo serves CorreggiTipiDocumentoDemo
    // alone; the notes use whatever causal the archive gives their type.
    const char *testata, *righe, *generatore, *linea, *tipoDoc, *colonnaPersona, *colonnaPersonaMov, *colonnaData,
        *causaleDemo;
};

const Tipo kUscita{"DDT", "RIGHEDDT", "IDDDTCOUNTER", "DDT1", "DDTV", "CODICECLIENTE", "CODICECLIENTE",
                   "DATAPARTENZAMERCE", "SV"};
const Tipo kCarico{"DDTCAR", "RIGHEDDTCAR", "IDDDTCARCOUNTER", "DCAR1", "DDTA", "CODICEFORNITORE", "CODICEFORNITORE",
                   "DATAARRIVOMERCE", "CA"};

// Answers a reference to one of the two constants, never a copy, because CaricaNoteDemo uses their
// addresses as map keys.
const Tipo& tipoDi(const NotaDemo& n) { return n.carico ? kCarico : kUscita; }

// The order of the list decides the numbers, counted apart for each kind: if the first free sales
// number is 7, the three sales notes get 7, 8 and 9, whatever the purchase notes take.
std::vector<NotaDemo> noteDemo()
{
    return {
        // Sales notes: one to be completed (not moved yet, with transport
        // charges), one moved, one moved and invoiced.
        {false, "C0001", false, false, 15.0, {{"MAGL001", nullptr, 5}, {"CAMI001", "M", 3}, {"CINT001", nullptr, 4}}},
        {false, "C0002", true, false, 0.0, {{"SCAR040", "42", 2}, {"STIV001", nullptr, 1}}},
        {false, "C0003", true, true, 0.0, {{"MAGL002", nullptr, 6}, {"CAMI001", "L", 2}}},
        // Purchase notes: one received with the supplier's codes and a
        // serial, not loaded yet; one loaded.
        {true, "F0001", false, false, 0.0,
         {{"MAGL001", nullptr, 10, "TA-GIR-LANA", "MG0001"}, {"FILO001", nullptr, 25, "TA-MERINO"}}},
        {true, "F0002", true, false, 0.0, {{"SCAR040", "40", 6}, {"CINT001", nullptr, 12, "CA-CINT-01"}}},
    };
}

// Halves go away from zero, so 0.125 becomes 0.13. It is applied to each row amount and again to
// their sum, since adding doubles can leave a tiny remainder.
double arrotonda2(double v) { return std::round(v * 100.0) / 100.0; }

// A null pointer becomes an empty QVariant, the null value of a column, and not an empty text.
QVariant testo(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// How a stock causal moves the progressive row, and the operation name it
// gives its movements.
struct Causale {
    QString codice;
    QString nomeOperazione;
    // Factors applied to the moved quantity: with presente at -1 a quantity of 5 lowers the stock
    // by 5, and 0 leaves a counter as it is.
    int presente = 0, acquistata = 0, venduta = 0, altriCarichi = 0, altriScarichi = 0;
    // These choose whether a movement also stamps the last purchase date, the last sale date and
    // the last purchase price.
    bool dataAcquisto = false, dataVendita = false, ultimoPrezzo = false;
};

// The inner join makes a type without a causal and a type naming an unknown causal end alike, with
// no value.
std::optional<Causale> causaleDelTipo(Scrittura& w, const QString& tipoDoc)
{
    const auto r = w.riga(QStringLiteral("SELECT C.CODICE, C.NOMEOPERAZIONE, C.MOVIMENTAQPRESENTE, C.MOVIMENTAQACQUISTATA, "
                                         "C.MOVIMENTAQVENDUTA, C.MOVIMENTAQALTRICARICHI, C.MOVIMENTAQALTRISCARICHI, "
                                         "C.AGGIORNADATAULTIMOACQ, C.AGGIORNADATAULTIMAVEND, C.AGGIORNAULTIMOPACQ "
                                         "FROM TIPIDOC T JOIN CAUMAG1 C ON C.CODICE = T.CAUMAG "
                                         "WHERE T.TIPODOCUMENTO = :TIPO"),
                          {{QStringLiteral("TIPO"), tipoDoc}});
    if (!r) return std::nullopt;
    // The indexes follow the order of the SELECT list, so a column added in its middle shifts all
    // those after it.
    const auto& v = *r;
    Causale c;
    c.codice = v[0].asString().trimmed();
    c.nomeOperazione = v[1].asString();
    c.presente = int(v[2].asInt64());
    c.acquistata = int(v[3].asInt64());
    c.venduta = int(v[4].asInt64());
    c.altriCarichi = int(v[5].asInt64());
    c.altriScarichi = int(v[6].asInt64());
    // The three flags are stored as text, and after trimming anything but 1 counts as no.
    c.dataAcquisto = v[7].asString().trimmed() == QLatin1String("1");
    c.dataVendita = v[8].asString().trimmed() == QLatin1String("1");
    c.ultimoPrezzo = v[9].asString().trimmed() == QLatin1String("1");
    return c;
}

// The opening of the warehouse in force at the date (the newest opened on
// or before it); 0 when none.
int aperturaAllaData(Scrittura& w, const QDate& data)
{
    // The highest ID stands for the newest opening, which holds as long as IDs grow with the
    // opening dates.
    const auto r = w.riga(QStringLiteral("SELECT MAX(IDAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = :MAG AND "
                                         "DATAAPERTURA <= :DATA"),
                          {{QStringLiteral("MAG"), kMagazzino}, {QStringLiteral("DATA"), data}});
    // MAX over no rows still answers one row with a null in it, so a missing row and a null value
    // are both tested. Callers take 0 as a sign to move nothing.
    return r && !(*r)[0].isNull() ? int((*r)[0].asInt64()) : 0;
}

// Brings the article's progressive row of the opening up to date with one
// movement of the causal.
void aggiornaProgressivo(Scrittura& w, const Causale& c, int apertura, const QString& codice, const QString& estensione,
                         double quantita, double prezzo, const QDate& data)
{
    // This only updates: an article without a progressive row in that opening gets none here.
    // COALESCE is needed because adding to a null would leave the counter null.
    QString sql = QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = COALESCE(QUANTITAPRESENTE, 0) + :PRESENTE, "
                                 "QACQUISTATA = COALESCE(QACQUISTATA, 0) + :ACQUISTATA, "
                                 "QVENDUTA = COALESCE(QVENDUTA, 0) + :VENDUTA, "
                                 "QALTRICARICHI = COALESCE(QALTRICARICHI, 0) + :ALTRICARICHI, "
                                 "QALTRISCARICHI = COALESCE(QALTRISCARICHI, 0) + :ALTRISCARICHI");
    // The sign comes from the causal, so quantities are passed as positive. With presente -1,
    // venduta 1 and a quantity of 3, a stock of 10 becomes 7 and a sold count of 4 becomes 7.
    ParametriSql p{{QStringLiteral("PRESENTE"), c.presente * quantita},
                   {QStringLiteral("ACQUISTATA"), c.acquistata * quantita},
                   {QStringLiteral("VENDUTA"), c.venduta * quantita},
                   {QStringLiteral("ALTRICARICHI"), c.altriCarichi * quantita},
                   {QStringLiteral("ALTRISCARICHI"), c.altriScarichi * quantita}};
    if (c.dataAcquisto) sql += QStringLiteral(", ULTIMADATAACQUISTO = :DATA");
    if (c.dataVendita) sql += QStringLiteral(", ULTIMADATAVENDITA = :DATA");
    // Both date clauses share one parameter, so it is added once, and only when at least one of
    // them is in the text.
    if (c.dataAcquisto || c.dataVendita) p.push_back({QStringLiteral("DATA"), data});
    if (c.ultimoPrezzo) {
        sql += QStringLiteral(", ULTIMOPREZZOACQUISTO = :PREZZO");
        p.push_back({QStringLiteral("PREZZO"), prezzo});
    }
    // A null equals nothing in SQL, so COALESCE is what lets a row with a null extension be found.
    sql += QStringLiteral(" WHERE MAGAZZINO = :MAG AND IDAPERTURA = :APERTURA AND CODICE = :CODICE AND "
                          "COALESCE(ESTENSIONE, '') = :EST");
    p.push_back({QStringLiteral("MAG"), kMagazzino});
    p.push_back({QStringLiteral("APERTURA"), apertura});
    p.push_back({QStringLiteral("CODICE"), codice});
    p.push_back({QStringLiteral("EST"), estensione});
    w.esegui(sql, p);
}

// The operation name of a note's movement: the causal's, with the note's
// number and date in place of their tags.
QString nomeOperazione(const Causale& c, const QString& numero, const QDate& data)
{
    QString n = c.nomeOperazione;
    n.replace(QStringLiteral("<RifNumDoc>"), numero, Qt::CaseInsensitive);
    n.replace(QStringLiteral("<RifDataDoc>"), data.toString(QStringLiteral("dd/MM/yyyy")), Qt::CaseInsensitive);
    // The cut to 60 characters comes after the tags are replaced, since the replacements change
    // the length.
    return n.left(60);
}

// Writes one note with its rows and, if it is to be moved, its movements. It neither opens nor
// commits a transaction, and it expects the causal and the opening to be those of the note's type
// and date.
void scriviNota(Scrittura& w, const NotaDemo& n, const QString& numero, const QDate& data,
                const std::optional<Causale>& causale, int apertura)
{
    const Tipo& t = tipoDi(n);
    // The ID is drawn before anything is written, because movements and rows both refer to it
    // while the header comes last.
    const qint64 id = w.generatore(t.generatore);
    const QString persona = QString::fromLatin1(n.persona);
    // A note is moved only when its type names a causal.
    const bool scaricata = n.scaricata && causale && apertura > 0;

    double totale = 0;
    int nriga = 0;
    for (const RigaDemo& r : n.righe) {
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, r.estensione);
        // A missing article is skipped before the row number grows, so numbers stay without gaps:
        // if the first of two rows is left out, the second becomes row 1.
        if (!a) continue;
        ++nriga;
        // Incoming notes are valued at the purchase price and outgoing ones at the sale price; the
        // same figure goes into the row and its movement.
        const double prezzo = n.carico ? a->prezzoAcquisto : a->prezzoVendita;
        const double importo = arrotonda2(r.quantita * prezzo);
        totale += importo;
        // Stays null when the note is not moved, and an incoming row then stores that null as its
        // movement.
        QVariant idMovimento;
        if (scaricata) {
            // The ID must remain the first entry, as it is read back from the front of the list
            // after the insert. The movement is written before the row because an incoming row
            // stores that ID.
            const ParametriSql mov{
                {QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
                {QStringLiteral("MAGAZZINO"), kMagazzino},
                {QStringLiteral("CAUSALE"), causale->codice},
                {QStringLiteral("DATA"), data},
                {QStringLiteral("NOMEOPERAZIONE"), nomeOperazione(*causale, numero, data)},
                {QString::fromLatin1(t.colonnaPersonaMov), persona},
                {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                {QStringLiteral("ESTENSIONECODICEART"), testo(r.estensione)},
                {QStringLiteral("QUANTITA"), r.quantita},
                {QStringLiteral("PREZZO"), prezzo},
                {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
                {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
                {QStringLiteral("NUMEROSERIALE"), testo(r.seriale)},
                {QStringLiteral("DATAREGISTRAZIONE"), data},
                {QStringLiteral("RIFIDDOC"), id},
                {QStringLiteral("RIFLINEADOC"), QString::fromLatin1(t.linea)},
                {QStringLiteral("RIFDATADOC"), data},
                {QStringLiteral("RIFNUMDOC"), numero},
                {QStringLiteral("RIFNRIGADOC"), nriga},
            };
            w.esegui(warf::TestoInserimentoMovimento(QStringLiteral("MOVMAG"), mov), mov);
            idMovimento = mov.front().second;
            // Movement and counters change together under the same condition, so the progressive
            // row keeps in step with the movements written here.
            aggiornaProgressivo(w, *causale, apertura, QString::fromLatin1(r.codice),
                                r.estensione ? QString::fromLatin1(r.estensione) : QString(), r.quantita, prezzo, data);
        }
        ParametriSql riga{
            {QStringLiteral("CODICEDOCUMENTO"), id},
            {QStringLiteral("NRIGA"), nriga},
            {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
            {QStringLiteral("ESTENSIONECODICE"), testo(r.estensione)},
            {QStringLiteral("CODICEARTICOLOCLIFOR"), testo(r.codiceCliFor)},
            {QStringLiteral("DESCRIZIONE"), a->descrizione},
            {QStringLiteral("UDM"), a->udm},
            {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
            {QStringLiteral("PREZZOUNITARIO"), prezzo},
            {QStringLiteral("SCONTO"), 0},
            {QStringLiteral("SCONTO2"), 0},
            {QStringLiteral("SCONTO3"), 0},
            {QStringLiteral("IMPORTO"), importo},
            {QStringLiteral("CODIVA"), a->codIva},
            {QStringLiteral("SERIALE"), testo(r.seriale)},
        };
        // An incoming row keeps the movement that loaded it.
        if (n.carico) riga.push_back({QStringLiteral("RIFMOVMAG"), idMovimento});
        w.inserisci(t.righe, riga);
    }

    // SCARICATO holds the number of the warehouse that was moved, or 0 for none, and it follows
    // the outcome worked out above rather than the note's own flag.
    ParametriSql testata{
        {QStringLiteral("ID"), id},
        {QStringLiteral("LINEA"), QString::fromLatin1(t.linea)},
        {QStringLiteral("DATADOCUMENTO"), data},
        {QStringLiteral("NDOCUMENTO"), numero},
        {QStringLiteral("TIPODOCUMENTO"), QString::fromLatin1(t.tipoDoc)},
        {QStringLiteral("OPERATORE"), 1},
        {QString::fromLatin1(t.colonnaPersona), persona},
        {QStringLiteral("STAMPATO"), QStringLiteral("0")},
        {QStringLiteral("SCARICATO"), scaricata ? kMagazzino : 0},
        {QStringLiteral("FATTURATO"), n.fatturata ? 1 : 0},
        {QStringLiteral("GENERARENOTEESENZIONE"), QStringLiteral("0")},
        {QStringLiteral("SPESETRASPORTO"), n.speseTrasporto},
        {QStringLiteral("SPESEIMBALLO"), 0},
        {QStringLiteral("TOTALEIMPONIBILE"), arrotonda2(totale)},
        {QStringLiteral("COLLI"), int(n.righe.size())},
        {QStringLiteral("ASPETTOBENI"), QStringLiteral("Scatole")},
        {QString::fromLatin1(t.colonnaData), data},
    };
    // The loading date belongs to incoming notes really loaded, and the carrier to outgoing notes
    // with transport charges, which in the list is the first note with its 15.0.
    if (n.carico && scaricata) testata.push_back({QStringLiteral("DATACARICO"), data});
    if (!n.carico && n.speseTrasporto > 0) testata.push_back({QStringLiteral("VETTORE"), QStringLiteral("V01")});
    w.inserisci(t.testata, testata);
}

} // namespace

// Looks up the causal and the opening on every call, so rows of different types and dates can be
// mixed. Nothing is committed here: the movement lasts only if the caller commits the transaction
// behind w.
QVariant MovimentaRigaDemo(Scrittura& w, const MovimentoRigaDemo& m)
{
    const std::optional<Causale> causale = causaleDelTipo(w, m.tipoDoc);
    const int apertura = aperturaAllaData(w, m.data);
    // Leaves before the generator is asked, so a row that cannot be moved uses up no movement ID.
    if (!causale || apertura <= 0) return QVariant();
    // As in scriviNota, the ID has to stay first, since it is the answer given at the end; the
    // document references are therefore added at the back.
    ParametriSql mov{
        {QStringLiteral("ID"), w.generatore("IDMOVMAGCOUNTER")},
        {QStringLiteral("MAGAZZINO"), kMagazzino},
        {QStringLiteral("CAUSALE"), causale->codice},
        {QStringLiteral("DATA"), m.data},
        {QStringLiteral("NOMEOPERAZIONE"), m.nomeOperazione.isEmpty() ? nomeOperazione(*causale, m.numero, m.data)
                                                                       : m.nomeOperazione.left(60)},
        {m.colonnaPersona, m.persona},
        {QStringLiteral("CODICEARTICOLO"), m.codice},
        {QStringLiteral("ESTENSIONECODICEART"), m.estensione.isEmpty() ? QVariant() : QVariant(m.estensione)},
        {QStringLiteral("QUANTITA"), m.quantita},
        {QStringLiteral("PREZZO"), m.prezzo},
        {QStringLiteral("MOVINVALUTA"), QStringLiteral("0")},
        {QStringLiteral("DIFETTOSO"), QStringLiteral("0")},
        {QStringLiteral("DATAREGISTRAZIONE"), m.data},
    };
    // A movement of no document (a counter sale) refers to none.
    if (m.idDocumento != 0)
        mov.insert(mov.end(), {{QStringLiteral("RIFIDDOC"), m.idDocumento},
                               {QStringLiteral("RIFLINEADOC"), m.linea},
                               {QStringLiteral("RIFDATADOC"), m.data},
                               {QStringLiteral("RIFNUMDOC"), m.numero},
                               {QStringLiteral("RIFNRIGADOC"), m.nriga}});
    w.esegui(warf::TestoInserimentoMovimento(QStringLiteral("MOVMAG"), mov), mov);
    // The quantity goes in as given, and the causal's factors decide whether it raises or lowers
    // the stock.
    aggiornaProgressivo(w, *causale, apertura, m.codice, m.estensione, m.quantita, m.prezzo, m.data);
    return mov.front().second;
}

void CorreggiTipiDocumentoDemo(plat::Database& ditta)
{
    warf::EseguiInTransazione(ditta, [](plat::Statement& st) {
        // Neither new value is also an old one, so the order of the two pairs does not matter and
        // no row is converted twice.
        for (const auto& [vecchio, nuovo] : {std::pair<const char*, const char*>{"0", "C"}, {"1", "F"}}) {
            warf::ImpostaIstruzione(st, QStringLiteral("UPDATE TIPIDOC SET COLLEGATOACLIOFOR = :NUOVO "
                                                       "WHERE COLLEGATOACLIOFOR = :VECCHIO"),
                                    {{QStringLiteral("NUOVO"), QString::fromLatin1(nuovo)},
                                     {QStringLiteral("VECCHIO"), QString::fromLatin1(vecchio)}});
            st.execQuery();
            st.close();
        }
        // Only an empty causal is filled, so a type that already names one keeps it. The parameter
        // CAUSALE is supplied once and used twice in the text.
        for (const Tipo* t : {&kUscita, &kCarico}) {
            warf::ImpostaIstruzione(st, QStringLiteral("UPDATE TIPIDOC SET CAUMAG = :CAUSALE WHERE TIPODOCUMENTO = :TIPO "
                                                       "AND COALESCE(CAUMAG, '') = '' AND "
                                                       "EXISTS (SELECT 1 FROM CAUMAG1 WHERE CODICE = :CAUSALE)"),
                                    {{QStringLiteral("CAUSALE"), QString::fromLatin1(t->causaleDemo)},
                                     {QStringLiteral("TIPO"), QString::fromLatin1(t->tipoDoc)}});
            st.execQuery();
            st.close();
        }
    });
}

// The notes share one date, so a single opening serves them all. When there is none, the notes are
// still written, but without movements.
void CaricaNoteDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const int apertura = aperturaAllaData(w, data);
    std::map<const Tipo*, int> numeri, cifre;
    std::map<const Tipo*, std::optional<Causale>> causali;
    // All lookups for both kinds are done before the first note is written; from then on the
    // numbers are counted in memory.
    for (const Tipo* t : {&kUscita, &kCarico}) {
        numeri[t] = PrimoNumeroLiberoDemo(w, t->testata, QString::fromLatin1(t->linea), data);
        cifre[t] = CifreNumeroDemo(w, QString::fromLatin1(t->linea));
        causali[t] = causaleDelTipo(w, QString::fromLatin1(t->tipoDoc));
    }
    for (const NotaDemo& n : noteDemo()) {
        const Tipo* t = &tipoDi(n);
        // The number is padded with zeros to the line's digits: 7 with four digits gives 0007. The
        // width is a minimum, so a longer number is not cut.
        const QString numero = QStringLiteral("%1").arg(numeri[t]++, cifre[t], 10, QLatin1Char('0'));
        scriviNota(w, n, numero, data, causali[t], apertura);
    }
    // The single commit comes after the last note, so the set is stored whole.
    tr.commit();
}

} // namespace warfdemo
