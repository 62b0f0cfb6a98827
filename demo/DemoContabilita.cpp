#include "demo/DemoContabilita.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "accounting/contab/RitenuteAcconto.h"
#include "accounting/posting/ContabilizzazioneDoc.h"
#include "demo/ScritturaDemo.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"

namespace warfdemo {

namespace {

// A movement of a demo registration: its account and side, the VAT code
// (0 for none), taxable amount, tax and total.
struct MovimentoDemo {
    const char *conto, *lato;
    int codiceIva;
    double imponibile, imposta, totale;
};

// Accounts of the chart, each made or updated by its code: a ledger (two
// digits), a group (five) or an account (eleven).
struct ContoDemo {
    const char *codice, *descrizione;
    int tipo;
    const char* natura;
};

void contiDemo(Scrittura& w, std::initializer_list<ContoDemo> conti)
{
    for (const ContoDemo& c : conti) {
        const QString k = QString::fromLatin1(c.codice);
        w.esegui(QStringLiteral("UPDATE OR INSERT INTO PCONTI (CODICE, DESCRIZIONE, TIPO, MASTRO, CONTO, SOTTOCONTO, NATURA) "
                                "VALUES (:CODICE, :DESCRIZIONE, :TIPO, :MASTRO, :CONTO, :SOTTOCONTO, :NATURA) "
                                "MATCHING (CODICE)"),
                 {{QStringLiteral("CODICE"), k},
                  {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(c.descrizione)},
                  {QStringLiteral("TIPO"), c.tipo},
                  {QStringLiteral("MASTRO"), k.left(2)},
                  {QStringLiteral("CONTO"), k.size() >= 5 ? QVariant(k.mid(2, 3)) : QVariant()},
                  {QStringLiteral("SOTTOCONTO"), k.size() == 11 ? QVariant(k.mid(5)) : QVariant()},
                  {QStringLiteral("NATURA"), QString::fromLatin1(c.natura)}});
    }
}

// The movements of registration `codice`, numbered from 1.
void movimentiDemo(Scrittura& w, qint64 codice, const std::vector<MovimentoDemo>& movimenti)
{
    int nriga = 0;
    for (const MovimentoDemo& m : movimenti)
        w.inserisci("PNOTAMOV", {{QStringLiteral("CODICEREGISTRAZIONE"), codice},
                                 {QStringLiteral("NRIGA"), ++nriga},
                                 {QStringLiteral("CONTO"), QString::fromLatin1(m.conto)},
                                 {QStringLiteral("DAREAVERE"), QString::fromLatin1(m.lato)},
                                 {QStringLiteral("CODICEIVA"), m.codiceIva ? QVariant(m.codiceIva) : QVariant()},
                                 {QStringLiteral("IMPONIBILE"), m.imponibile},
                                 {QStringLiteral("IMPOSTA"), m.imposta},
                                 {QStringLiteral("IMPORTOTOTALE"), m.totale}});
}

// A causal of the ledger: whether it moves a customer or a supplier and on
// which side, its first two lines (account, side, amount kind; none without
// an account), the VAT register it numbers (number 1, protocol and VAT 22
// automations; none without a register) and the fields it asks for.
enum CampiCausale {
    Documento = 1,
    DescrizioneAggiuntiva = 2,
    ControlloImporti = 4,
    TipoMovimento = 8,
    Scadenzario = 16
};

struct CausaleDemo {
    int codice;
    const char* descrizione;
    int cliente = 0, fornitore = 0;
    const char* daCliFor = nullptr;
    const char *conto1 = nullptr, *da1 = nullptr;
    int tipoImporto1 = 0;
    const char *conto2 = nullptr, *da2 = nullptr;
    int tipoImporto2 = 0;
    const char* registroIva = nullptr;
    int campi = 0;
};

void causaliDemo(Scrittura& w, std::initializer_list<CausaleDemo> causali)
{
    for (const CausaleDemo& c : causali) {
        ParametriSql v{{QStringLiteral("CODICE"), c.codice},
                       {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(c.descrizione)}};
        const auto testo = [&](const char* colonna, const char* valore) {
            v.push_back({QString::fromLatin1(colonna), QString::fromLatin1(valore)});
        };
        const auto numero = [&](const char* colonna, int valore) {
            v.push_back({QString::fromLatin1(colonna), valore});
        };
        if (c.campi & Scadenzario) testo("PULSANTESCADENZARIO", "F");
        if (c.campi & TipoMovimento) numero("TIPOMOVIMENTO", 1);
        if (c.registroIva) {
            testo("TIPOREGISTROIVA", c.registroIva);
            numero("NREGISTROIVA", 1);
            numero("NUMEROPROTOCOLLO", 1);
        }
        if (c.campi & Documento) {
            numero("DATADOCUMENTO", 1);
            numero("NUMERODOCUMENTO", 1);
        }
        if (c.campi & DescrizioneAggiuntiva) numero("DESCRIZIONEAGGIUNTIVA", 1);
        if (c.campi & ControlloImporti) numero("CONTROLLOIMPORTI", 1);
        numero("CLIENTE", c.cliente);
        numero("FORNITORE", c.fornitore);
        if (c.daCliFor) testo("DACLIFOR", c.daCliFor);
        if (c.registroIva) testo("IVAAUTOMAZIONI", "22");
        for (const auto& [conto, da, tipo, n] : {std::tuple{c.conto1, c.da1, c.tipoImporto1, '1'},
                                                 std::tuple{c.conto2, c.da2, c.tipoImporto2, '2'}}) {
            if (!conto) continue;
            v.push_back({QStringLiteral("CONTO") + QLatin1Char(n), QString::fromLatin1(conto)});
            v.push_back({QStringLiteral("DA") + QLatin1Char(n), QString::fromLatin1(da)});
            v.push_back({QStringLiteral("TIPOIMPORTO") + QLatin1Char(n), tipo});
        }
        numero("MOVIMENTACPARTITA", 0);
        w.inserisci("CAUSALI", v);
    }
}

// A registration of the journal on the purchases register 1 of the current
// year, of a supplier, dated as its document: its causal, description,
// document number, protocol, total and movements.
struct RegistrazioneDemo {
    QDate data;
    const char *causale, *descrizione, *documento;
    int protocollo;
    const char* fornitore;
    double importo;
    std::vector<MovimentoDemo> movimenti;
};

void registrazioniDemo(Scrittura& w, std::initializer_list<RegistrazioneDemo> registrazioni)
{
    for (const RegistrazioneDemo& r : registrazioni) {
        const qint64 codice = w.generatore("PNOTACODICEINTERNO");
        w.inserisci("PNOTA", {{QStringLiteral("CODICEINTERNO"), codice},
                              {QStringLiteral("DATAREGISTRAZIONE"), r.data},
                              {QStringLiteral("NREGISTRAZIONE"), 1},
                              {QStringLiteral("ESERCIZIO"), QStringLiteral("C")},
                              {QStringLiteral("CAUSALE"), QString::fromLatin1(r.causale)},
                              {QStringLiteral("DESCRIZIONESUPPLEMENTARE"), QString::fromUtf8(r.descrizione)},
                              {QStringLiteral("NDOCUMENTO"), QString::fromLatin1(r.documento)},
                              {QStringLiteral("DATADOCUMENTO"), r.data},
                              {QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("A")},
                              {QStringLiteral("NREGISTROIVA"), 1},
                              {QStringLiteral("NPROTOCOLLO"), r.protocollo},
                              {QStringLiteral("CODICEFORNITORE"), QString::fromLatin1(r.fornitore)},
                              {QStringLiteral("IMPORTO"), r.importo},
                              {QStringLiteral("FLAGCLIFOR"), 1}});
        movimentiDemo(w, codice, r.movimenti);
    }
}

// A customer's single instalment on line FT1, neither posted nor grouped:
// the document's number and date, the due date, the amount (the
// document's too), the payment term (1 cash, 2 bank receipts, also its
// kind), the document's ID (none when null), whether it is paid and the
// document kind (1 a credit note). Bank receipts are presented to our
// bank 1 on the customer's bank.
struct RataDemo {
    const char *cliente, *numero;
    QDate documento, scadenza;
    double importo;
    int pagamento;
    QVariant idDocumento = QVariant();
    int pagato = 0, tipoDoc = 0;
};

void rateDemo(Scrittura& w, std::initializer_list<RataDemo> rate)
{
    for (const RataDemo& r : rate) {
        ParametriSql v{{QStringLiteral("CODICEINTERNO"), w.generatore("CODICEINTERNOSCADCLICOUNTER")},
                       {QStringLiteral("DATADOCUMENTO"), r.documento},
                       {QStringLiteral("NUMERODOCUMENTO"), QString::fromLatin1(r.numero)},
                       {QStringLiteral("LINEADOCUMENTO"), QStringLiteral("FT1")},
                       {QStringLiteral("NUMERORATA"), 1}};
        if (r.idDocumento.isValid()) v.push_back({QStringLiteral("IDDOCUMENTO"), r.idDocumento});
        v.insert(v.end(), {{QStringLiteral("CODICEPERSONA"), QString::fromLatin1(r.cliente)},
                           {QStringLiteral("TOTALERATE"), 1},
                           {QStringLiteral("DATASCADENZA"), r.scadenza},
                           {QStringLiteral("IMPORTORATA"), r.importo},
                           {QStringLiteral("IMPORTODOCUMENTO"), r.importo},
                           {QStringLiteral("CODICEPAGAMENTO"), r.pagamento},
                           {QStringLiteral("TIPOPAGAMENTO"), r.pagamento}});
        if (r.pagamento == 2)
            v.insert(v.end(), {{QStringLiteral("CODICENSBANCA"), 1},
                               {QStringLiteral("CODICEBANCAABI"), QStringLiteral("03069")},
                               {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("01600")},
                               {QStringLiteral("DESCRIZIONEBANCA"), QStringLiteral("Banca del Golfo - Napoli")}});
        v.insert(v.end(), {{QStringLiteral("PAGATO"), r.pagato},
                           {QStringLiteral("CONTABILIZZATO"), 0},
                           {QStringLiteral("TIPODOC"), r.tipoDoc},
                           {QStringLiteral("RAGGRUPPATO"), 0},
                           {QStringLiteral("CODICEINTRAGGRUPP"), 0}});
        w.inserisci("SCADCLI", v);
    }
}

// Company settings, each a new TABX row.
void impostazioniDemo(Scrittura& w, std::initializer_list<std::pair<const char*, const char*>> impostazioni)
{
    for (const auto& [nome, valore] : impostazioni)
        w.inserisci("TABX", {{QStringLiteral("CODICE"), w.generatore("CODICETABXCOUNTER")},
                             {QStringLiteral("NOME"), QString::fromLatin1(nome)},
                             {QStringLiteral("TESTO"), QString::fromUtf8(valore)}});
}

// The accounts, register, causals and settings of the ledger, and the
// invoice to post; its ID.
qint64 caricaDati(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    contiDemo(w, {{"01002", "DISPONIBILITA´ LIQUIDE", 2, "PA"},
                  {"01002000001", "Cassa", 3, "PA"},
                  {"01003", "EFFETTI", 2, "PA"},
                  {"01003000001", "Effetti all´incasso", 3, "PA"},
                  {"02", "PASSIVITA´", 1, "PP"},
                  {"02002", "ERARIO", 2, "PP"},
                  {"02002000001", "Iva c/vendite", 3, "PP"},
                  {"04001000003", "Rimborso spese trasporto", 3, "ER"}});
    w.esegui(QStringLiteral("UPDATE OR INSERT INTO TIPOREG (CODICE, DESCRIZIONE) VALUES ('V', 'Vendite') MATCHING (CODICE)"), {});
    w.esegui(QStringLiteral("UPDATE OR INSERT INTO REGIVA (CODICE, NUMERO, DESCRIZIONE, NUMEROULTIMOPROTOCOLLO) "
                            "VALUES ('V', 1, 'Registro IVA vendite', 0) MATCHING (CODICE, NUMERO)"),
             {});
    // The sales invoice (VAT register V 1, the customer in debit, the tax
    // on the sales VAT account), the immediate collection and the transfer
    // of bank receipts.
    causaliDemo(w, {{.codice = 1, .descrizione = "Fattura di vendita", .cliente = 1, .daCliFor = "D",
                     .conto1 = "02002000001", .da1 = "A", .tipoImporto1 = 5, .registroIva = "V"}});
    causaliDemo(w, {{.codice = 3, .descrizione = "Incasso immediato", .cliente = 1, .daCliFor = "A",
                     .conto1 = "01002000001", .da1 = "D", .tipoImporto1 = 6},
                    {.codice = 4, .descrizione = "Giro effetti all´incasso", .cliente = 1, .daCliFor = "A",
                     .conto1 = "01003000001", .da1 = "D", .tipoImporto1 = 6}});
    // The supplier paid net of a withholding (4000) on its account, the
    // payment causal and the withholding record of its last invoice:
    // 1.000,00 of fees, 220,00 of VAT, 200,00 withheld, 1.020,00 to pay.
    contiDemo(w, {{"02001", "DEBITI VS FORNITORI", 2, "PP"}, {"02001004000", "Studio Ing. Ferri", 3, "PP"}});
    w.esegui(QStringLiteral("UPDATE FORNITO SET CONTO = '02001004000' WHERE CODICE = '4000' AND CONTO IS NULL"), {});
    causaliDemo(w, {{.codice = 5, .descrizione = "Pagamento fornitore", .fornitore = 1, .daCliFor = "D",
                     .conto1 = "01002000001", .da1 = "A", .tipoImporto1 = 6,
                     .campi = Documento | DescrizioneAggiuntiva | TipoMovimento}});
    // Its invoice on the purchases register, and the giro of the withheld
    // tax to the tax office under the withholding causal of the supplier.
    contiDemo(w, {{"02003", "ERARIO C/RITENUTE", 2, "PP"}, {"02003000001", "Erario c/ritenute", 3, "PP"},
                  {"05002", "SERVIZI", 2, "EC"}, {"05002000001", "Compensi professionali", 3, "EC"}});
    w.esegui(QStringLiteral("UPDATE OR INSERT INTO TIPOREG (CODICE, DESCRIZIONE) VALUES ('A', 'Acquisti') MATCHING (CODICE)"), {});
    w.esegui(QStringLiteral("UPDATE OR INSERT INTO REGIVA (CODICE, NUMERO, DESCRIZIONE, NUMEROULTIMOPROTOCOLLO) "
                            "VALUES ('A', 1, 'Registro IVA acquisti', 1) MATCHING (CODICE, NUMERO)"),
             {});
    causaliDemo(w, {{.codice = 10, .descrizione = "Fattura di acquisto", .fornitore = 1, .daCliFor = "A",
                     .conto1 = "05002000001", .da1 = "D", .tipoImporto1 = 3, .conto2 = "02002000002", .da2 = "D",
                     .tipoImporto2 = 5, .registroIva = "A", .campi = Documento | Scadenzario}});
    causaliDemo(w, {{.codice = 11, .descrizione = "Giro ritenuta d´acconto", .fornitore = 1, .daCliFor = "D",
                     .conto1 = "02003000001", .da1 = "A", .tipoImporto1 = 6}});
    w.esegui(QStringLiteral("UPDATE CAURITA SET PERCIMPDAASSARIT = 100, PERCENTUALERITACC = 20, ENASARCO = 0, "
                            "CAUSALEGIRORITENUTA = 11 WHERE CODICE = 1"),
             {});
    w.esegui(QStringLiteral("UPDATE FORNRA SET CAUSALERITENUTA = 1 WHERE CODICE = '4000'"), {});
    const QDate dataFatturaRa = QDate::currentDate().addDays(-10);
    // Paid five days after the invoice: the tax is due as the register
    // computes it from the payment.
    const QDate pagamentoRa = dataFatturaRa.addDays(5);
    const QDate versamento = warf::TRitenuteAcconto::DataScadenzaVersamento(pagamentoRa);
    // A carrier invoicing under reverse charge (3000): its purchase under
    // its own causal, integrated by the self-invoice and the giro of the
    // intra-EU invoices; the transit customer is made on the first run.
    contiDemo(w, {{"02001003000", "Spedizioni Tirreno S.r.l.", 3, "PP"}});
    w.esegui(QStringLiteral("UPDATE FORNITO SET CONTO = '02001003000' WHERE CODICE = '3000' AND CONTO IS NULL"), {});
    causaliDemo(w, {{.codice = 12, .descrizione = "Acquisto reverse charge", .fornitore = 1, .daCliFor = "A",
                     .conto1 = "05002000001", .da1 = "D", .tipoImporto1 = 3, .conto2 = "02002000002", .da2 = "D",
                     .tipoImporto2 = 5, .registroIva = "A", .campi = Documento}});
    impostazioniDemo(w, {{"CausaleAcqRevChar", "12"}, {"CausaleVenCompRevChar", "7"}, {"CausaleGiroRevChar", "8"},
                         {"CampoRifCliRevChar", "INFO1"}, {"ContoRicaviRevChar", "04001000001"}, {"Mastro1Cli", "01001"},
                         {"Mastro1For", "02001"}});
    const QDate dataRc = QDate::currentDate().addDays(-5);
    registrazioniDemo(w, {{dataFatturaRa, "10", "Parcella 12/P", "12/P", 1, "4000", 1220.0,
                           {{"02001004000", "A", 0, 0, 0, 1220.0},
                            {"05002000001", "D", 0, 0, 0, 1000.0},
                            {"02002000002", "D", 22, 1000.0, 220.0, 220.0}}},
                          {dataRc, "12", "Trasporti RC/5", "RC/5", 2, "3000", 500.0,
                           {{"02001003000", "A", 0, 0, 0, 500.0},
                            {"05002000001", "D", 0, 0, 0, 500.0},
                            {"02002000002", "D", 22, 500.0, 110.0, 110.0},
                            {"02002000001", "A", 22, 500.0, 110.0, 110.0}}}});
    w.inserisci("FATTRA", {{QStringLiteral("ID"), w.generatore("IDFATTRACOUNTER")},
                           {QStringLiteral("DATAPAGAMENTO"), pagamentoRa},
                           {QStringLiteral("DATASCADENZAVERS"), versamento},
                           {QStringLiteral("DATAFATTURA"), dataFatturaRa},
                           {QStringLiteral("NUMEROFATTURA"), QStringLiteral("12/P")},
                           {QStringLiteral("FORNITORE"), QStringLiteral("4000")},
                           {QStringLiteral("RATA"), 1},
                           {QStringLiteral("COMPENSI"), 1000.0},
                           {QStringLiteral("IVA"), 220.0},
                           {QStringLiteral("TOTALEFATTURA"), 1220.0},
                           {QStringLiteral("PERCDAASSARITENUTA"), 100.0},
                           {QStringLiteral("IMPONIBILEIRPEF"), 1000.0},
                           {QStringLiteral("PERCRITENUTA"), 20.0},
                           {QStringLiteral("IMPORTORITENUTA"), 200.0},
                           {QStringLiteral("COMPENSONETTO"), 800.0},
                           {QStringLiteral("IMPORTODAPAGARE"), 1020.0}});
    // An intra-EU purchase invoice: the purchase on the purchases register,
    // the integrating sale on the sales register and the transfer between
    // them, each under its causal.
    contiDemo(w, {{"05", "COSTI", 1, "EC"}, {"05001", "ACQUISTI", 2, "EC"},
                  {"05001000001", "Merci c/acquisti", 3, "EC"}, {"02002000002", "Iva c/acquisti", 3, "PP"}});
    causaliDemo(w, {{.codice = 6, .descrizione = "Fattura acquisto intra", .fornitore = 1, .daCliFor = "A",
                     .conto1 = "05001000001", .da1 = "D", .tipoImporto1 = 3, .conto2 = "02002000002", .da2 = "D",
                     .tipoImporto2 = 5, .registroIva = "A", .campi = Documento}});
    causaliDemo(w, {{.codice = 7, .descrizione = "Autofattura intra", .cliente = 1, .daCliFor = "D",
                     .conto1 = "04001000001", .da1 = "A", .tipoImporto1 = 3, .conto2 = "02002000001", .da2 = "A",
                     .tipoImporto2 = 5, .registroIva = "V"}});
    causaliDemo(w, {{.codice = 8, .descrizione = "Giroconto intra"}});
    w.inserisci("INIFTINT", {{QStringLiteral("TIPO"), QStringLiteral("FATTURA INTRA")},
                             {QStringLiteral("FT_NC"), QStringLiteral("F")},
                             {QStringLiteral("CAUSALEFTFORN"), 6},
                             {QStringLiteral("CAUSALEFTCLI"), 7},
                             {QStringLiteral("CAUSALEGIRO"), 8}});
    // Collections and payments from the journal's tools: cash under the
    // immediate collection and under the supplier payment, and bank
    // receipts handed over for collection.
    const struct {
        const char* tabella;
        int id;
        const char *titolo, *descrizione;
        int causale;
    } incassiPagamenti[] = {{"CAUPAGC", 1, "Incasso in contanti", "Incasso in contanti", 3},
                            {"CAUPAGC", 2, "Ri.Ba. all´incasso", "Ricevute bancarie presentate all´incasso", 4},
                            {"CAUPAGF", 1, "Pagamento in contanti", "Pagamento in contanti", 5}};
    for (const auto& c : incassiPagamenti)
        w.inserisci(c.tabella, {{QStringLiteral("ID"), c.id},
                                {QStringLiteral("TITOLO"), QString::fromUtf8(c.titolo)},
                                {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(c.descrizione)},
                                {QStringLiteral("CAUSALECONTABILE"), c.causale},
                                {QStringLiteral("RIPDATANUM"), 1},
                                {QStringLiteral("RIPDATANUMDESC"), 1}});
    // The demo's first registration (an invoice and its part payment typed
    // as one) gets a causal of its own and the cash movement that squares it.
    causaliDemo(w, {{.codice = 9, .descrizione = "Giroconto"}});
    w.esegui(QStringLiteral("UPDATE PNOTA SET CAUSALE = '9' WHERE CAUSALE IS NULL AND "
                            "DESCRIZIONESUPPLEMENTARE = 'Fattura 0001 e incasso'"),
             {});
    w.esegui(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                            "SELECT P.CODICEINTERNO, 4, '01002000001', 'D', 50 FROM PNOTA P "
                            "WHERE P.DESCRIZIONESUPPLEMENTARE = 'Fattura 0001 e incasso' AND NOT EXISTS "
                            "(SELECT 1 FROM PNOTAMOV M WHERE M.CODICEREGISTRAZIONE = P.CODICEINTERNO AND M.NRIGA = 4)"),
             {});
    // The demo sales invoices post under causal 1, their bank receipts
    // under causal 4, the transport charges on their account.
    w.esegui(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = COALESCE(FATTURANOTACREDITO, 'F'), "
                            "CAUSALECONTABILE = '1', CAUSALEGIROCASSAEFFETTI = '4', TIPOCONTABILIZZAINCASSO = 0, "
                            "SPESETRASPORTOCONTO = '04001000003', SPESETRASPORTODA = 'A' WHERE TIPODOCUMENTO = 'FTV'"),
             {});
    w.esegui(QStringLiteral("UPDATE PAGAMENT SET CAUSALEINCASSO = 3 WHERE CODICE = 1 AND CAUSALEINCASSO IS NULL"), {});
    // The demo terms write an invoice's instalments at its first view or print.
    w.esegui(QStringLiteral("UPDATE PAGAMENT SET GENERASCADENZEIMPLICITO = 1 WHERE CODICE IN (1, 2, 3) AND "
                            "GENERASCADENZEIMPLICITO IS NULL"),
             {});
    if (!w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = 'ModoContabScad'"), {}))
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                "'ModoContabScad', '1')"),
                 {});
    else
        w.esegui(QStringLiteral("UPDATE TABX SET TESTO = '1' WHERE NOME = 'ModoContabScad'"), {});

    // An invoice of today to the first customer, cash on delivery: goods
    // 400,00, transport 20,00, VAT 22 %.
    const QDate oggi = QDate::currentDate();
    const qint64 id = w.generatore("IDFATTURECOUNTER");
    w.inserisci("FATTURE", {{QStringLiteral("ID"), id},
                            {QStringLiteral("LINEA"), QStringLiteral("FT1")},
                            {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("FTV")},
                            {QStringLiteral("DATADOCUMENTO"), oggi},
                            {QStringLiteral("NDOCUMENTO"), QStringLiteral("0002")},
                            {QStringLiteral("OPERATORE"), 1},
                            {QStringLiteral("CODICECLIENTE"), QStringLiteral("1000")},
                            {QStringLiteral("PAGAMENTO"), QStringLiteral("1")},
                            {QStringLiteral("TOTALEMERCE"), 400.0},
                            {QStringLiteral("NETTOMERCE"), 400.0},
                            {QStringLiteral("SPESETRASPORTO"), 20.0},
                            {QStringLiteral("TOTALEIMPONIBILE"), 420.0},
                            {QStringLiteral("IMPONIBILE1"), 420.0},
                            {QStringLiteral("CODIVA1"), 22},
                            {QStringLiteral("PERCIVA1"), 22.0},
                            {QStringLiteral("IMPOSTA1"), 92.40},
                            {QStringLiteral("TOTALEIVA"), 92.40},
                            {QStringLiteral("TOTALEDOCUMENTO"), 512.40},
                            {QStringLiteral("TOTNETTODAPAGARE"), 512.40},
                            {QStringLiteral("REGISTRATO"), QStringLiteral("0")},
                            {QStringLiteral("STAMPATO"), QStringLiteral("0")}});
    const struct {
        int nriga;
        const char* descrizione;
        double quantita, prezzo;
    } righe[] = {{1, "Scatole di cartone 40x30", 100, 2.50}, {2, "Nastro adesivo avana", 50, 3.00}};
    for (const auto& r : righe)
        w.inserisci("RIGHE", {{QStringLiteral("CODICEFATTURA"), id},
                              {QStringLiteral("NRIGA"), r.nriga},
                              {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(r.descrizione)},
                              {QStringLiteral("QUANTITA"), r.quantita},
                              {QStringLiteral("PREZZOUNITARIO"), r.prezzo},
                              {QStringLiteral("IMPORTO"), r.quantita * r.prezzo},
                              {QStringLiteral("CODIVA"), 22},
                              {QStringLiteral("CONTO"), QStringLiteral("04001000001")}});
    // Its instalment; bank receipts of the two customers (two of one due
    // date for a group), one paid and one credit note.
    rateDemo(w, {{.cliente = "1000", .numero = "0002", .documento = oggi, .scadenza = oggi, .importo = 512.40,
                  .pagamento = 1, .idDocumento = id},
                 {.cliente = "1000", .numero = "0003", .documento = oggi.addDays(-5), .scadenza = oggi.addDays(30),
                  .importo = 98.70, .pagamento = 2},
                 {.cliente = "1001", .numero = "0004", .documento = oggi.addDays(-5), .scadenza = oggi.addDays(30),
                  .importo = 1500.00, .pagamento = 2},
                 {.cliente = "1001", .numero = "0005", .documento = oggi.addDays(-5), .scadenza = oggi.addDays(60),
                  .importo = 250.00, .pagamento = 2, .pagato = 1},
                 {.cliente = "1000", .numero = "0006", .documento = oggi.addDays(-5), .scadenza = oggi.addDays(30),
                  .importo = 40.00, .pagamento = 2, .tipoDoc = 1},
                 {.cliente = "1000", .numero = "0007", .documento = oggi.addDays(-5), .scadenza = oggi.addDays(30),
                  .importo = 61.30, .pagamento = 2}});
    // The customers' own bank, as their receipts carry it.
    w.esegui(QStringLiteral("UPDATE CLIENTI SET CODICEBANCAABI = '03069', CODICESPORTELLOCAB = '01600', "
                            "DESCRIZIONEBANCA = 'Banca del Golfo - Napoli' WHERE CODICE IN ('1000', '1001')"),
             {});
    // A reminder profile and the contact line the reminders go on.
    w.esegui(QStringLiteral("UPDATE OR INSERT INTO LINCON (CODICE, DESCRIZIONE, COLORE) VALUES ('SEG', 'SEGNALAZIONI', "
                            "255) MATCHING (CODICE)"),
             {});
    w.inserisci("FRASISEGNALAZSCAD",
                {{QStringLiteral("ID"), 1},
                 {QStringLiteral("TITOLO"), QStringLiteral("Sollecito")},
                 {QStringLiteral("DESCRIZIONE"), QStringLiteral("Sollecito di pagamento")},
                 {QStringLiteral("TESTO"), QStringLiteral("La rata di <IMPORTORATA> euro scaduta il <DATASCADENZA> "
                                                          "risulta ancora da saldare.")}});
    // The bank receipts' terms, collected under causal 4; our bank's
    // account, the causal of an unpaid bill (the customer debited with the
    // bill and the bank's expenses, recharged on their account) and the
    // causal that hands the bills of one due date to the bank.
    w.esegui(QStringLiteral("UPDATE PAGAMENT SET MODALITAPAGAMENTO = 'MP12', CAUSALEINCASSO = COALESCE(CAUSALEINCASSO, 4) "
                            "WHERE TIPOPAGAMENTO = 2"),
             {});
    contiDemo(w, {{"01004", "BANCHE", 2, "PA"}, {"01004000001", "Banca Popolare del Tirreno c/c", 3, "PA"},
                  {"04002", "PROVENTI DIVERSI", 2, "ER"}, {"04002000001", "Recupero spese insoluti", 3, "ER"}});
    causaliDemo(w, {{.codice = 13, .descrizione = "Insoluto Ri.Ba.", .cliente = 1, .daCliFor = "D",
                     .conto1 = "01004000001", .da1 = "A", .tipoImporto1 = 6, .conto2 = "04002000001", .da2 = "A",
                     .tipoImporto2 = 6, .campi = Documento | DescrizioneAggiuntiva | ControlloImporti}});
    causaliDemo(w, {{.codice = 14, .descrizione = "Giro effetti a banca", .conto1 = "01004000001", .da1 = "D",
                     .tipoImporto1 = 6, .conto2 = "01003000001", .da2 = "A", .tipoImporto2 = 6}});
    w.esegui(QStringLiteral("UPDATE BANCHE SET CONTO = '01004000001', CAUSALECONTABILEINSOLUTO = '13', SPESEINSOLUTO = 5, "
                            "CRITERI_CONTAB_SCAD_RIBA = 1, CAUSALE_GIRO_EFFETTI_A_BANCA = '14' WHERE NSBANCA = 1"),
             {});
    // Our two banks present bank receipts: the quick banks of the session.
    w.esegui(QStringLiteral("UPDATE BANCHE SET NSBANCA = 1 WHERE CODICE = 2"), {});
    w.esegui(QStringLiteral("UPDATE BANCHE SET EMISSIONERIBA = 1 WHERE NSBANCA = 1"), {});
    // The saved queries of the instalment window: all the customers'
    // instalments presented to our bank 1, all the suppliers', and the
    // unpaid bank receipts due in 30 days.
    const struct {
        const char* tabella;
        const char* titolo;
        QVariant banca;
        QDate dal, al;
        int selezione, selezione1;
    } interrogazioni[] = {{"INTSCAC", "Tutte le scadenze clienti", 1, {}, {}, 4, 2},
                          {"INTSCAF", "Tutte le scadenze fornitori", {}, {}, {}, 4, 2},
                          {"INTSCAC", "Ri.Ba. non pagate a 30 giorni", 1, oggi.addDays(30), oggi.addDays(30), 2, 0}};
    for (const auto& q : interrogazioni) {
        ParametriSql v{{QStringLiteral("ID"), w.generatore(qstrcmp(q.tabella, "INTSCAC") == 0 ? "IDINTSCACCOUNTER"
                                                                                            : "IDINTSCAFCOUNTER")},
                       {QStringLiteral("TITOLO"), QString::fromUtf8(q.titolo)},
                       {QStringLiteral("CODICENSBANCA"), q.banca}};
        if (q.dal.isValid())
            v.insert(v.end(), {{QStringLiteral("DATASCADENZAINIZIALE"), q.dal}, {QStringLiteral("DATASCADENZAFINALE"), q.al}});
        v.insert(v.end(), {{QStringLiteral("TIPOREPORT"), 1},
                           {QStringLiteral("SELEZIONE"), q.selezione},
                           {QStringLiteral("SELEZIONE1"), q.selezione1},
                           {QStringLiteral("ORDINAMENTO"), 0},
                           {QStringLiteral("NOTECREDITODETR"), 0}});
        w.inserisci(q.tabella, v);
    }
    impostazioniDemo(w, {{"FTE_RagSocCedente", "Imballaggi Demo S.r.l."}, {"FTE_IndirizzoCedente", "Via del Porto 12"},
                         {"FTE_CapCedente", "57123"}, {"FTE_CittaCedente", "Livorno"}, {"FTE_ProvinciaCedente", "LI"},
                         {"FTE_PICedente", "01234567890"}, {"RIBA_CodiceSIACliente", "A1B2C"},
                         {"RIBA_NomeSupporto", "DEMO"}});
    tr.commit();
    return id;
}

} // namespace

void CaricaContabilitaDemo(plat::Database& ditta)
{
    {
        plat::Transaction tr(&ditta);
        tr.start();
        warf::FineTransazione fine(tr);
        Scrittura w(ditta, tr);
        if (w.riga(QStringLiteral("SELECT FIRST 1 1 FROM CAUSALI"), {})) return;
    }
    const qint64 id = caricaDati(ditta);
    {
        // The ledger's export goes to the installation's work folder, for
        // every user, with no program to open it afterwards.
        const QString cartella =
            QDir::cleanPath(QFileInfo(ditta.databaseName).absolutePath() + QStringLiteral("/../tmp"));
        QDir().mkpath(cartella);
        plat::Transaction tr(&ditta);
        tr.start();
        warf::FineTransazione fine(tr);
        Scrittura w(ditta, tr);
        w.esegui(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI (IDUTENTE, PROGRAMMA, NOMECONTENUTO, PERCORSOCONTENUTO) "
                                "VALUES (-1, 'EXCEL', 'STPARTITARIO', :PERCORSO)"),
                 {{QStringLiteral("PERCORSO"), cartella + QStringLiteral("/partitario")}});
        tr.commit();
    }

    // The invoice is posted as the invoice editor posts it: documents and
    // effects, on a context of the administrator on the company archive.
    warf::TTabXForm ctx(nullptr, 1);
    ctx.NumUtente = 1;
    ctx.NomeUtente = QStringLiteral("admin");
    if (!ctx.ConnettiDatabase0(ditta.databaseName))
        throw plat::DbError(QStringLiteral("Impossibile aprire l'archivio %1 per la contabilizzazione").arg(ditta.databaseName));
    warf::TTabXForm* cella = &ctx;
    {
        warf::TContabilizzazioneDoc motore(nullptr, &cella);
        motore.SquadraturaBloccante = false;
        motore.ImpostaTipoDocumento(0);
        QStringList errori, avvisi;
        warf::TInfoAnteprima info;
        motore.PreparaRegistrazioni(QString::number(id), errori, avvisi, info);
        if (!errori.isEmpty())
            throw plat::DbError(QStringLiteral("Impossibile contabilizzare la fattura dimostrativa: ") +
                                errori.join(QStringLiteral("; ")));
        try {
            motore.ScriviRegistrazioneDocumento(motore.RegistrazioneDocumento, QString::number(id));
            if (motore.RegistrazioneEffetti.PNota.DataRegistrazione.isValid())
                motore.ScriviRegistrazioneEffetti(motore.RegistrazioneEffetti, motore.ScadenzeEffetti, info.TipoEffetti == 2);
        } catch (const std::exception& e) {
            throw plat::DbError(QStringLiteral("Impossibile contabilizzare la fattura dimostrativa: ") +
                                QString::fromUtf8(e.what()));
        }
    }
    ctx.IBDatabase1.disconnect();
}

} // namespace warfdemo
