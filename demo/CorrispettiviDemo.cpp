/*
 * Fills an archive with sample retail receipts and the data they lean on, in one transaction.
 * Types, customers, articles, stock and settings come first, added where their key is not found,
 * then the attachment folder, so that the receipt writer finds what it reads. Each receipt then
 * gets its rows, optional stock movements, a header with the totals and an optional linked
 * document. The fiscal printer's data comes last because it marks a receipt already written as
 * issued. The receipts themselves have no existence check, so a second run would add them again.
 */
#include "demo/CorrispettiviDemo.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <cmath>
#include <vector>

#include "demo/NoteDemo.h"
#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

// Neither this line nor type SCO is inserted here: prepara just fills the type's causal, and that
// update matches no row when the type is absent.
const char* const kLinea = "CORR1";
const char* const kTipo = "SCO";
const char* const kTipoRicevuta = "SCR";
// The counter's line: it warns of negative stock and unloads a receipt as
// its rows are left; its type writes provisional unloads (causal "PS").
const char* const kLineaBanco = "CORR2";
const char* const kTipoBanco = "SCB";
// The sale causal of the demo warehouse data, for the receipts moved out of stock.
const char* const kCausale = "SV";

// A null estensione means an article without a size: it is stored as NULL in the receipt row and
// passed as an empty string to the stock movement.
struct RigaDemo {
    const char* codice;
    const char* estensione;
    double quantita;
};
// A null cliente or veicolo ends up as NULL in the header. The scaricato field is a request: the
// flag stored on the receipt depends on whether a movement was really made. The line stays last,
// with a default, so that the entries on CORR1 can leave it out.
struct CorrispettivoDemo {
    const char* tipo;
    const char* cliente;
    const char* veicolo;
    bool scaricato;
    bool allegato;
    std::vector<RigaDemo> righe;
    const char* linea = kLinea;
};

std::vector<CorrispettivoDemo> corrispettiviDemo()
{
    // The receipts are written in this order. The first is the one with a vehicle, by which
    // preparaScontrini finds it later; the third has no rows, so its totals are zero.
    return {
        {kTipo, "1000", "0001", true, true, {{"MAGL001", nullptr, 2}, {"CINT001", nullptr, 1}}},
        {kTipoRicevuta, "1900", nullptr, false, false, {{"CAMI001", "M", 1}}},
        {kTipo, nullptr, nullptr, false, false, {}},
        // Two VAT rates on one receipt.
        {kTipo, nullptr, nullptr, false, false, {{"CORRPANE", nullptr, 2}, {"CORRSAC", nullptr, 2}, {"CORRTORTA", nullptr, 1}}},
        // On the counter's line: more candles than the two in stock.
        {kTipoBanco, nullptr, nullptr, false, false, {{"CORRCAND", nullptr, 3}, {"CORRTORTA", nullptr, 1}}, kLineaBanco},
    };
}

// A null pointer becomes an invalid QVariant, bound as NULL, while an empty string would stay a
// string. This keeps optional columns such as the linked article or the vehicle unset.
QVariant testo(const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(); }

// Rounds to cents, with halves going away from zero: 6.656 becomes 665.6, then 666, then 6.66.
double arrotonda2(double v) { return std::round(v * 100.0) / 100.0; }

// Only the presence of a row counts, not its value. Pass queries that return no row when nothing
// matches; an aggregate such as MAX returns a row even on an empty table and would always count as
// found.
bool esiste(Scrittura& w, const QString& sql, const ParametriSql& p) { return w.riga(sql, p).has_value(); }

// Adds a company-wide setting, one with no user. A value already present is left as it is, even
// when it differs from the one asked for here.
void impostazione(Scrittura& w, const char* nome, const char* valore)
{
    if (esiste(w, QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE IS NULL"),
               {{QStringLiteral("NOME"), QString::fromLatin1(nome)}}))
        return;
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, :TESTO)"),
             {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("TESTO"), QString::fromLatin1(valore)}});
}

// A setting of one user, only where that user has none.
void impostazioneUtente(Scrittura& w, int utente, const char* nome, const char* valore)
{
    // A company-wide row does not stop the insert: its UTENTE is NULL, which never equals :U, so
    // the user still gets a row of their own.
    if (esiste(w, QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME AND UTENTE = :U"),
               {{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("U"), utente}}))
        return;
    w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), :NOME, "
                            ":TESTO, :U)"),
             {{QStringLiteral("NOME"), QString::fromLatin1(nome)},
              {QStringLiteral("TESTO"), QString::fromLatin1(valore)},
              {QStringLiteral("U"), utente}});
}

// The line's second type, the receipt type's sale causal, the bar whose
// invoice holder is blocked, and the receipt channel.
void prepara(Scrittura& w)
{
    if (!esiste(w, QStringLiteral("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                {{QStringLiteral("TIPO"), QString::fromLatin1(kTipoRicevuta)}}))
        w.inserisci("TIPIDOC", {{QStringLiteral("TIPODOCUMENTO"), QString::fromLatin1(kTipoRicevuta)},
                                {QStringLiteral("LINEA"), QString::fromLatin1(kLinea)},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Ricevuta fiscale")},
                                {QStringLiteral("COLLEGATOACLIOFOR"), QStringLiteral("C")},
                                {QStringLiteral("ATTIVO"), QStringLiteral("1")}});
    // COALESCE treats NULL and an empty causal alike, so one chosen by the company is kept. The
    // EXISTS test leaves the type without a causal when CAUMAG1 lacks the code, instead of naming
    // one that is not there.
    w.esegui(QStringLiteral("UPDATE TIPIDOC SET CAUMAG = :CAUSALE WHERE TIPODOCUMENTO = :TIPO AND COALESCE(CAUMAG, '') = '' "
                            "AND EXISTS (SELECT 1 FROM CAUMAG1 WHERE CODICE = :CAUSALE)"),
             {{QStringLiteral("CAUSALE"), QString::fromLatin1(kCausale)}, {QStringLiteral("TIPO"), QString::fromLatin1(kTipo)}});
    // The invoice holder 1910 comes before 1900, which refers to it, so the customer it names is
    // already there when 1900 is inserted.
    const struct {
        const char *codice, *ragsoc, *blocco, *intestatario;
    } clienti[] = {
        {"1910", "Russo Holding S.r.l.", "1", nullptr},
        {"1900", "Bar Centrale di Russo", "0", "1910"},
    };
    for (const auto& c : clienti)
        if (!esiste(w, QStringLiteral("SELECT 1 FROM CLIENTI WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(c.codice)}}))
            w.inserisci("CLIENTI", {{QStringLiteral("CODICE"), QString::fromLatin1(c.codice)},
                                    {QStringLiteral("RAGSOC"), QString::fromUtf8(c.ragsoc)},
                                    {QStringLiteral("CITTA"), QStringLiteral("Napoli")},
                                    {QStringLiteral("CODICEPAESE"), QStringLiteral("IT")},
                                    {QStringLiteral("BLOCCO"), QString::fromLatin1(c.blocco)},
                                    {QStringLiteral("INTESTATARIOFATTURA"), testo(c.intestatario)}});
    // The counter's articles: bread at 4% with its paper bag linked, and a
    // cake whose notes carry a line for the receipt.
    const struct {
        const char *codice, *descrizione;
        // This is a code of the CODIVA table, not a rate: scriviCorrispettivo looks up the
        // percentage there when it computes the total with VAT.
        int codIva;
        double prezzo;
        const char *collegato, *note;
    } articoli[] = {
        {"CORRSAC", "Sacchetto carta", 22, 0.10, nullptr, nullptr},
        {"CORRPANE", "Pane casereccio", 4, 3.20, "CORRSAC", nullptr},
        {"CORRTORTA", "Torta della casa", 10, 18.00, nullptr,
         "Dolce del giorno <DESCRAGG>Con crema e frutti di bosco</DESCRAGG> da conservare in frigo"},
    };
    // An article already in the archive keeps its own price and VAT code. The receipts read both
    // back from the archive, so their amounts may then differ from the figures listed above. The
    // paper bag is listed before the bread that links to it.
    for (const auto& a : articoli)
        if (!esiste(w, QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = :C"), {{QStringLiteral("C"), QString::fromLatin1(a.codice)}}))
            w.inserisci("ANAMAG", {{QStringLiteral("ID"), w.generatore("IDANAMAGCOUNTER")},
                                   {QStringLiteral("CODICE"), QString::fromLatin1(a.codice)},
                                   {QStringLiteral("DESCRIZIONE1"), QString::fromUtf8(a.descrizione)},
                                   {QStringLiteral("UDM"), QStringLiteral("PZ")},
                                   {QStringLiteral("CODIVA"), a.codIva},
                                   {QStringLiteral("PREZZOVENDITA"), a.prezzo},
                                   {QStringLiteral("CODICEARTCOLL"), testo(a.collegato)},
                                   {QStringLiteral("NOTE"), testo(a.note)}});
    // The counter's line and its type, and its candles with two in stock.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM LINEE WHERE NOME = :L"), {{QStringLiteral("L"), QString::fromLatin1(kLineaBanco)}}))
        w.inserisci("LINEE", {{QStringLiteral("NOME"), QString::fromLatin1(kLineaBanco)},
                              {QStringLiteral("TIPO"), QStringLiteral("CORR")},
                              {QStringLiteral("TIPODOCDEF"), QString::fromLatin1(kTipoBanco)},
                              {QStringLiteral("NCIFRENUMDOC"), 4},
                              {QStringLiteral("SEGNALAZIONENEGATIVI"), QStringLiteral("1")},
                              {QStringLiteral("MOVSUUSCITATESTO"), QStringLiteral("1")}});
    // The line and this type name each other: the line has it as its default type, and the type
    // belongs to the line. Both rows arrive with the same commit.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                {{QStringLiteral("TIPO"), QString::fromLatin1(kTipoBanco)}}))
        w.inserisci("TIPIDOC", {{QStringLiteral("TIPODOCUMENTO"), QString::fromLatin1(kTipoBanco)},
                                {QStringLiteral("LINEA"), QString::fromLatin1(kLineaBanco)},
                                {QStringLiteral("DESCRIZIONE"), QStringLiteral("Scontrino banco")},
                                {QStringLiteral("COLLEGATOACLIOFOR"), QStringLiteral("C")},
                                {QStringLiteral("ATTIVO"), QStringLiteral("1")}});
    // A column name cannot be a bound parameter, so arg() puts it in both places marked %1; the
    // names come from this fixed list. The causal is bound, and serves both as the new value and
    // in the existence test.
    for (const auto& [colonna, causale] : {std::pair<const char*, const char*>{"CAUMAG", kCausale}, {"CAUPREMAG", "PS"}})
        w.esegui(QStringLiteral("UPDATE TIPIDOC SET %1 = :CAUSALE WHERE TIPODOCUMENTO = :TIPO AND COALESCE(%1, '') = '' "
                                "AND EXISTS (SELECT 1 FROM CAUMAG1 WHERE CODICE = :CAUSALE)")
                     .arg(QLatin1String(colonna)),
                 {{QStringLiteral("CAUSALE"), QString::fromLatin1(causale)}, {QStringLiteral("TIPO"), QString::fromLatin1(kTipoBanco)}});
    // The stock row is written only along with the article. Where CORRCAND already exists its
    // quantity is not touched, and may not be two.
    if (!esiste(w, QStringLiteral("SELECT 1 FROM ANAMAG WHERE CODICE = 'CORRCAND'"), {})) {
        w.inserisci("ANAMAG", {{QStringLiteral("ID"), w.generatore("IDANAMAGCOUNTER")},
                               {QStringLiteral("CODICE"), QStringLiteral("CORRCAND")},
                               {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Candela profumata")},
                               {QStringLiteral("UDM"), QStringLiteral("PZ")},
                               {QStringLiteral("CODIVA"), 22},
                               {QStringLiteral("PREZZOVENDITA"), 6.50}});
        const auto apertura = w.riga(QStringLiteral("SELECT MAX(IDAPERTURA) FROM APERTUREMAG WHERE MAGAZZINO = 1"), {});
        // MAX over no rows still returns one row, holding NULL, so the value has to be tested as
        // well as the row. Without an opening for warehouse 1 the candle gets no stock row.
        if (apertura && !(*apertura)[0].isNull())
            w.inserisci("PROGMAG", {{QStringLiteral("ID"), w.generatore("IDPROGMAGCOUNTER")},
                                    {QStringLiteral("MAGAZZINO"), 1},
                                    {QStringLiteral("IDAPERTURA"), (*apertura)[0].asInt64()},
                                    {QStringLiteral("CODICE"), QStringLiteral("CORRCAND")},
                                    {QStringLiteral("QUANTITAPRESENTE"), 2}});
    }
    // The article's notes come on the receipt rows, only the tagged text.
    impostazione(w, "AbilitaRiportoNoteArtCorr", "1");
    impostazione(w, "AbilitaTagRiportoNoteArt", "1");
    impostazione(w, "TipoScontrini", "0");
    // The receipts of the workshop's counter carry the customer's vehicle.
    impostazione(w, "AbilitaGestioneVeicoli", "1");
    // The printed receipt names the vehicle's chassis and engine.
    impostazione(w, "DatiVeicoloPassareAutoM", "TELAIO\nTIPOMOTORE");
    // The web shop's receipts come in on the counter's line, hourly, for
    // the administrator and the warehouse user.
    for (int utente : {1, 3}) {
        impostazioneUtente(w, utente, "WEBLINEACORRISP", kLinea);
        impostazioneUtente(w, utente, "WEBTIPOCORRISP", kTipo);
        impostazioneUtente(w, utente, "WEBINTERVALLOCORRISP", "60");
    }
}

// The base folder of the receipts' attachments, beside the company archive.
void preparaAllegati(Scrittura& w, const plat::Database& ditta)
{
    // The match ignores case because the name is stored as "Corr". A base folder the company
    // already has is kept, and no other folder is created.
    if (esiste(w, QStringLiteral("SELECT 1 FROM PERCORSIBASESITUAZIONI WHERE UPPER(NOMESITUAZIONE) = 'CORR'"), {})) return;
    QString archivio = ditta.databaseName;
    const int duepunti = archivio.indexOf(QLatin1Char(':'));
    // An index of 1 is a Windows drive letter and -1 means no colon, so only a longer prefix is
    // cut off: "srv:/dati/demo.fdb" becomes "/dati/demo.fdb", while "C:/dati/demo.fdb" stays
    // whole.
    if (duepunti > 1) archivio = archivio.mid(duepunti + 1);   // "server:path"
    // For an archive at "/dati/demo.fdb" this gives "/dati/allegati/corrispettivi".
    const QString cartella = QFileInfo(archivio).absolutePath() + QStringLiteral("/allegati/corrispettivi");
    QDir().mkpath(cartella);
    // The next free ID: 1 on an empty table, 8 when the highest is 7. The same value ties the path
    // to its use in the second insert, so it is read once and kept.
    const auto r = w.riga(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM PERCORSIBASE"), {});
    const qint64 id = r ? (*r)[0].asInt64() : 1;
    w.inserisci("PERCORSIBASE", {{QStringLiteral("ID"), id}, {QStringLiteral("PERCORSO"), cartella}});
    w.inserisci("PERCORSIBASESITUAZIONI", {{QStringLiteral("IDPERCORSO"), id}, {QStringLiteral("NOMESITUAZIONE"), QStringLiteral("Corr")}});
}

// The fiscal printer: a department on every VAT code, two payments with
// the printer's key (and the electronic service's mode), the receipts
// folder of the installation for the administrator and the warehouse user,
// and the first receipt issued once before, with a lottery code.
void preparaScontrini(Scrittura& w, const plat::Database& ditta)
{
    // The department is derived from the VAT code, so code 22 gets "R22". Departments already
    // assigned stay as they are.
    w.esegui(QStringLiteral("UPDATE CODIVA SET REPARTOCORRISPETTIVI = 'R' || CODICE WHERE REPARTOCORRISPETTIVI IS NULL"), {});
    const struct {
        const char *descrizione, *sigla, *modalita;
    } pagamenti[] = {{"Contanti al banco", "T1", "MP01"}, {"Bancomat e carte", "T2", "MP08"}};
    for (const auto& p : pagamenti) {
        // A payment is recognised by the printer's key, not by its description, so one the company
        // already uses with "T1" or "T2" stands in for the demo's.
        if (esiste(w, QStringLiteral("SELECT 1 FROM PAGAMENT WHERE SIGLAINCASSOCORRISPETTIVI = :S"),
                   {{QStringLiteral("S"), QString::fromLatin1(p.sigla)}}))
            continue;
        // Read again for each payment, so that the second sees the first, inserted in the same
        // transaction: after a highest code of 3 they take 4 and 5.
        const auto r = w.riga(QStringLiteral("SELECT COALESCE(MAX(CODICE), 0) + 1 FROM PAGAMENT"), {});
        w.inserisci("PAGAMENT", {{QStringLiteral("CODICE"), r ? (*r)[0].asInt64() : 1},
                                 {QStringLiteral("DESCRIZIONE"), QString::fromLatin1(p.descrizione)},
                                 {QStringLiteral("TIPOPAGAMENTO"), 1},
                                 {QStringLiteral("NUMERORATE"), 1},
                                 {QStringLiteral("SIGLAINCASSOCORRISPETTIVI"), QString::fromLatin1(p.sigla)},
                                 {QStringLiteral("MODALITAPAGAMENTO"), QString::fromLatin1(p.modalita)}});
    }
    QString archivio = ditta.databaseName;
    const int duepunti = archivio.indexOf(QLatin1Char(':'));
    if (duepunti > 1) archivio = archivio.mid(duepunti + 1);   // "server:path"
    // cleanPath resolves the "..": an archive at "/dati/db/demo.fdb" gives "/dati/scontrini",
    // beside the archive's folder, whereas the attachments go inside it.
    const QString cartella = QDir::cleanPath(QFileInfo(archivio).absolutePath() + QStringLiteral("/../scontrini"));
    QDir().mkpath(cartella);
    // The path is a QString and is bound as it is; impostazioneUtente takes its value as Latin-1
    // text, which could not carry every folder name.
    for (int utente : {1, 3})
        if (!esiste(w, QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'CartellaScontrini' AND UTENTE = :U"),
                    {{QStringLiteral("U"), utente}}))
            w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                    "'CartellaScontrini', :TESTO, :U)"),
                     {{QStringLiteral("TESTO"), cartella}, {QStringLiteral("U"), utente}});
    // The receipt is found by line and vehicle, so this has to follow the writing of the receipts.
    // The test on the print count leaves alone those already issued. MIN keeps the subquery to one
    // value when several payments share the key "T1".
    w.esegui(QStringLiteral("UPDATE CORRISP SET NR_STAMPE_SCONTRINO = 1, DATAORA_ST_SCONTRINO = CURRENT_TIMESTAMP, "
                            "OPERATORE_ST_SCONTRINO = 1, CODICELOTTERIASCONTRINI = 'DEMOLOT1', CODICEPAGAMENTO = "
                            "(SELECT MIN(CODICE) FROM PAGAMENT WHERE SIGLAINCASSOCORRISPETTIVI = 'T1') "
                            "WHERE LINEA = :L AND CODICEVEICOLO = '0001' AND NR_STAMPE_SCONTRINO IS NULL"),
             {{QStringLiteral("L"), QString::fromLatin1(kLinea)}});
}

// Writes one receipt, its rows before its header, because the totals and the unloaded flag are
// known only once the rows have been gone through. The ID is drawn first, since rows, movements
// and attachment all refer to it.
void scriviCorrispettivo(Scrittura& w, const CorrispettivoDemo& c, const QDate& data)
{
    const qint64 id = w.generatore("IDCORRISPCOUNTER");
    const QString linea = QString::fromLatin1(c.linea);
    // Taken before the loop because the stock movements carry the number too, both in their own
    // field and in the operation's name.
    const QString numero = ProssimoNumeroDemo(w, "CORRISP", linea, data);
    const QString tipo = QString::fromLatin1(c.tipo);
    double imponibile = 0, ivato = 0;
    int nriga = 0;
    bool scaricato = false;
    for (const RigaDemo& r : c.righe) {
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, r.estensione);
        if (!a) continue;
        // Counted only after the article has been found, so a skipped one leaves no gap: without
        // the bread, the paper bag would be row 1.
        ++nriga;
        // Rounded before it is added, so that the receipt's taxable total matches the sum of the
        // amounts stored on its rows.
        const double importo = arrotonda2(r.quantita * a->prezzoVendita);
        imponibile += importo;
        const auto aliquota = w.riga(QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE = :C"),
                                     {{QStringLiteral("C"), a->codIva}});
        // VAT is added and rounded row by row, at 22 per cent when the code is not in CODIVA. With
        // rates of 22 and 10 per cent, three candles at 6.50 make 19.50 and then 23.79, and a cake
        // at 18.00 makes 19.80: the totals are 37.50 and 43.59.
        ivato += arrotonda2(importo * (1 + (aliquota ? (*aliquota)[0].asFloat() : 22.0) / 100.0));
        w.inserisci("RCORRISP", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                 {QStringLiteral("NRIGA"), nriga},
                                 {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                 {QStringLiteral("ESTENSIONECODICE"), testo(r.estensione)},
                                 {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                 {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                 {QStringLiteral("PREZZOUNITARIO"), a->prezzoVendita},
                                 {QStringLiteral("IMPORTO"), importo},
                                 {QStringLiteral("CODIVA"), a->codIva}});
        // What follows concerns stock alone. Receipts not meant to be unloaded, the counter's
        // included, stop here with their row already written.
        if (!c.scaricato) continue;
        MovimentoRigaDemo m;
        m.tipoDoc = tipo;
        m.linea = linea;
        m.numero = numero;
        m.data = data;
        m.idDocumento = id;
        m.nriga = nriga;
        m.colonnaPersona = QStringLiteral("CODICECLIENTE");
        m.persona = QString::fromLatin1(c.cliente);
        m.codice = QString::fromLatin1(r.codice);
        m.estensione = r.estensione ? QString::fromLatin1(r.estensione) : QString();
        m.quantita = r.quantita;
        m.prezzo = a->prezzoVendita;
        m.nomeOperazione = QStringLiteral("Corrispettivo n. ") + numero + QStringLiteral(" del ") +
                           data.toString(QStringLiteral("dd/MM/yyyy"));
        // The movement is the row's, as the stock unload links them.
        const QVariant movimento = MovimentaRigaDemo(w, m);
        // Without a movement to link, the row keeps no reference and does not count towards the
        // receipt's unloaded flag.
        if (!movimento.isValid()) continue;
        scaricato = true;
        // The row was inserted before its movement existed, so the reference is added afterwards,
        // by receipt ID and row number.
        w.esegui(QStringLiteral("UPDATE RCORRISP SET RIFMOVMAG = :M WHERE CODICEDOCUMENTO = :ID AND NRIGA = :N"),
                 {{QStringLiteral("M"), movimento}, {QStringLiteral("ID"), id}, {QStringLiteral("N"), nriga}});
    }
    // The unloaded flag and the goods' departure date go together: both are set when at least one
    // row was moved, even if others were not. The mileage is given only with a vehicle. The totals
    // are rounded once more because adding doubles can leave tiny binary remainders.
    w.inserisci("CORRISP", {{QStringLiteral("ID"), id},
                            {QStringLiteral("LINEA"), linea},
                            {QStringLiteral("DATADOCUMENTO"), data},
                            {QStringLiteral("NDOCUMENTO"), numero},
                            {QStringLiteral("TIPODOCUMENTO"), tipo},
                            {QStringLiteral("CODICECLIENTE"), testo(c.cliente)},
                            {QStringLiteral("CODICEVEICOLO"), testo(c.veicolo)},
                            {QStringLiteral("KM"), c.veicolo ? QVariant(48200) : QVariant()},
                            {QStringLiteral("OPERATORE"), 1},
                            {QStringLiteral("FATTURATO"), 0},
                            {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                            {QStringLiteral("SCARICATO"), scaricato ? 1 : 0},
                            {QStringLiteral("GENERARENOTEESENZIONE"), QStringLiteral("0")},
                            {QStringLiteral("DATAPARTENZAMERCE"), scaricato ? QVariant(data) : QVariant()},
                            {QStringLiteral("TOTALEIMPONIBILE"), arrotonda2(imponibile)},
                            {QStringLiteral("TOTALEIVATO"), arrotonda2(ivato)}});
    // From here on only the attachment is handled; the receipt is already complete.
    if (!c.allegato) return;
    // A file of the archive linked to the receipt (the file itself is not
    // part of the demo).
    const qint64 idFile = w.generatore("IDDOCESTERNICOUNTER");
    // Finds the folder registered by preparaAllegati, or the one the company already had. FIRST 1
    // settles the case of several; with none, the document is stored without a base path.
    const auto base = w.riga(QStringLiteral("SELECT FIRST 1 IDPERCORSO FROM PERCORSIBASESITUAZIONI WHERE "
                                            "UPPER(NOMESITUAZIONE) = 'CORR'"),
                             {});
    w.inserisci("DOCESTERNI", {{QStringLiteral("ID"), idFile},
                               {QStringLiteral("PERCORSOBASE"), base ? QVariant((*base)[0].asInt64()) : QVariant()},
                               {QStringLiteral("NOMEFILE"), QStringLiteral("garanzia.pdf")},
                               {QStringLiteral("TIPO"), 1}});
    // The link joins document and receipt: RIFCOLLEGAMENTO holds the receipt's ID and "Corr" says
    // what kind of record that ID belongs to.
    w.inserisci("DOCESTERNICOLL", {{QStringLiteral("ID"), w.generatore("IDDOCESTERNICOLLCOUNTER")},
                                   {QStringLiteral("IDDOCESTERNO"), idFile},
                                   {QStringLiteral("NRIGA"), 1},
                                   {QStringLiteral("TIPOCOLLEGAMENTO"), QStringLiteral("Corr")},
                                   {QStringLiteral("RIFCOLLEGAMENTO"), id},
                                   {QStringLiteral("CODICECLIENTE"), testo(c.cliente)},
                                   {QStringLiteral("DESCRIZIONE"), QStringLiteral("Garanzia")}});
}

} // namespace

void CaricaCorrispettiviDemo(plat::Database& ditta, const QDate& data)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // This has to precede the receipts: an article not yet in the archive would silently drop its
    // row, and a type without its causal would be in place when the goods are moved.
    prepara(w);
    preparaAllegati(w, ditta);
    for (const CorrispettivoDemo& c : corrispettiviDemo()) scriviCorrispettivo(w, c, data);
    preparaScontrini(w, ditta);
    // The database changes are kept only from here; an exception before this point skips the
    // commit. Folders made by mkpath are outside the transaction and remain in either case.
    tr.commit();
}

} // namespace warfdemo
