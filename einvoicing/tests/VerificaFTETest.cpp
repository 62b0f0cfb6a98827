// The checks before an electronic invoice is written: one valid document,
// then one change per case with the exact lines it must give.
#include "einvoicing/model/DocumentoFTE.h"
#include "framework/util/Orologio.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The day the fixture sets as the current one. Being fixed, it keeps the date rule and its
// message, which quotes 20/03/2024, independent of the day the tests run.
const QDate oggi(2024, 3, 20);

// Builds the baseline that each case then alters in one respect. It must pass without errors or
// warnings, because anything it triggered would show up in the expected lists of all the cases;
// the first case checks exactly that. The amounts agree with each other: 10 pieces at 1.5 make 15,
// VAT at 22% is 3.3, and the instalment is 18.3.
void documentoValido(TFTE_Documento& d)
{
    d.Azzera();
    d.Trasmittente.IdPaese = "IT";
    d.Trasmittente.IdCodice = "01234567890";
    d.ProgressivoInvio = 1;
    d.Cedente.IdCodice = "01234567890";
    // Digits only, which keeps the seller a company: with a letter in this field the check
    // classifies it as a person and asks for surname and first name.
    d.Cedente.CodiceFiscale = "01234567890";
    d.Cedente.Denominazione = "Rossi Srl";
    d.Cedente.RegimeFiscale = TFTE_RegimeFiscale::RF01;
    d.Cedente.Indirizzo = "Via Roma";
    d.Cedente.NumeroCivico = "1";
    d.Cedente.CAP = "20100";
    d.Cedente.Comune = "Milano";
    d.Cedente.Provincia = "MI";
    d.Cedente.Nazione = "IT";
    d.Cessionario.IdCodice = "09876543210";
    d.Cessionario.Denominazione = "Bianchi Spa";
    d.Cessionario.Indirizzo = "Corso Italia 5";
    d.Cessionario.CAP = "10100";
    d.Cessionario.Comune = "Torino";
    d.Cessionario.Provincia = "TO";
    d.Cessionario.Nazione = "IT";
    // Seven characters, the greatest length the check accepts; a later case uses eight.
    d.Cessionario.CodiceDestinatario = "ABC1234";
    d.TipoDocumento = TFTE_TipoDocumento::TD01;
    d.Divisa = "EUR";
    // Five days before the fixed current day, so the rule against later dates is not touched.
    d.Data = QDate(2024, 3, 15);
    d.Numero = "15";
    TFTE_Riga r;
    r.Descrizione = "Viti";
    r.Quantita = 10;
    r.UnitaMisura = "PZ";
    r.PrezzoUnitario = 1.5;
    r.PrezzoTotale = 15;
    r.AliquotaIVA = 22;
    d.AggiungiRiga(r);
    // The rate is above zero and there is no nature, so no legal reference is needed. The cases on
    // exemption change exactly these values.
    d.AggiungiRiepilogoIVA({22, TFTE_Natura::Nessuna, 0, 15, 3.3, TFTE_EsigibilitaIVA::I, {}});
    TFTE_RiepilogoPagamenti p;
    p.CondizioniPagamento = TFTE_CondizioniPagamento::TP02;
    // The messages call this mode "Bonifico". It is the one for which the cases demand an IBAN, so
    // the baseline has to carry one.
    p.ModalitaPagamento = TFTE_ModalitaPagamento::MP05;
    p.ImportoPagamento = 18.3;
    p.DataScadenzaPagamento = QDate(2024, 4, 30);
    p.IBAN = "IT60X0542811101000000123456";
    p.IstitutoFinanziario = "Banca Prova";
    d.AggiungiPagamento(p);
}

// Changes the only line, the only summary row or the only instalment.
void riga(TFTE_Documento& d, const std::function<void(TFTE_Riga&)>& f) { f(d.Riga(0)); }
// Works on a copy of the first row and hands back a list holding just that row, unlike the line
// helper above, which edits the line in place. It suits a document with a single summary row.
void riepilogo(TFTE_Documento& d, const std::function<void(TFTE_RiepilogoIVA&)>& f)
{
    TFTE_RiepilogoIVA r = d.RiepilogoIVA(0);
    f(r);
    d.ImpostaRiepiloghiIVA({r});
}
// Same copy and replace as for the summary row, so call it before adding further instalments: the
// list it hands back has one element.
void pagamento(TFTE_Documento& d, const std::function<void(TFTE_RiepilogoPagamenti&)>& f)
{
    TFTE_RiepilogoPagamenti p = d.Pagamento(0);
    f(p);
    d.ImpostaPagamenti({p});
}

// One row of the table. The last two members have default values, so a case that expects no
// warnings and needs no extra check can stop after the error list.
struct Caso {
    const char* nome;
    // Receives the freshly filled baseline and makes the change under test.
    std::function<void(TFTE_Documento&)> modifica;
    // The complete list, in the order the check reports it; a missing, extra or reordered line
    // fails the case.
    QStringList errori;
    // Messages that do not block the document: they come from a separate call and leave the result
    // of the error check true.
    QStringList segnalazioni = {};
    // Optional look at the document once both checks have run, used where the error check itself
    // changes a field.
    std::function<void(const TFTE_Documento&)> dopo = {};
};

// Sets the fixed date before each test and takes it away afterwards. Google Test runs TearDown
// even when an assertion has failed, so the fixed day does not stay in force for tests that follow
// in the same process.
class VerificaFTE : public ::testing::Test {
protected:
    void SetUp() override { ImpostaDataOdierna(oggi); }
    void TearDown() override { ImpostaDataOdierna(QDate()); }
};

} // namespace

// Each case fills a new document, applies its change and runs the error check before the warning
// check. Errors are compared as whole lines: section, message and, where there is one, the row or
// instalment. The error check may also edit the document, since it removes a country prefix from a
// VAT number, so the order of the calls matters to the final look at the fields.
TEST_F(VerificaFTE, EachRuleWithItsSectionAndMessage)
{
    // The two lengths on either side of the limit for a VAT number, 28. They are all digits, so
    // the rules on country prefixes do not come into play.
    const QString v28(28, '1'), v29(29, '1');
    const Caso casi[] = {
        {"valid document", [](TFTE_Documento&) {}, {}},
        {"seller prefix equal to the country is taken off",
         [](TFTE_Documento& d) { d.Cedente.IdCodice = "IT01234567890"; }, {}, {},
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Cedente.IdCodice, "01234567890"); }},
        {"seller prefix of another country is reported and kept",
         [](TFTE_Documento& d) {
             d.Cedente.IdCodice = "IT01234567890";
             // The prefix "IT" now disagrees with the country "FR". The number is reported and
             // left whole, because taking the prefix off would hide the conflict.
             d.Cedente.Nazione = "FR";
         },
         {"Sezione Cedente/Prestatore: Partita IVA \"IT01234567890\" contenente sigla nazione \"IT\" che non "
          "coincide con la sigla nazione UE \"FR\""},
         {},
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Cedente.IdCodice, "IT01234567890"); }},
        {"buyer prefix of a country outside the EU is left alone",
         [](TFTE_Documento& d) {
             // The code begins with "CH", the same as the country, and still stays whole: prefixes
             // are handled just for EU countries.
             d.Cessionario.IdCodice = "CHE123";
             d.Cessionario.Nazione = "CH";
         },
         {}, {}, [](const TFTE_Documento& d) { EXPECT_EQ(d.Cessionario.IdCodice, "CHE123"); }},
        {"buyer prefix equal to the country is taken off",
         [](TFTE_Documento& d) {
             // The buyer follows the same rule as the seller: "DE" matches the country, so it is
             // removed without a message and 123456789 remains.
             d.Cessionario.IdCodice = "DE123456789";
             d.Cessionario.Nazione = "DE";
         },
         {}, {}, [](const TFTE_Documento& d) { EXPECT_EQ(d.Cessionario.IdCodice, "123456789"); }},
        {"buyer without any name",
         [](TFTE_Documento& d) { d.Cessionario.Denominazione.clear(); },
         {QString::fromUtf8("Sezione Cessionario/Committente: Non sono indicati né la denominazione (ditta), né i "
                            "nominativi (persona fisica)"),
          "Sezione Cessionario/Committente: Classificato come PERSONA FISICA, ma Cognome mancante",
          "Sezione Cessionario/Committente: Classificato come PERSONA FISICA, ma Nome mancante"}},
        {"buyer abroad without province",
         [](TFTE_Documento& d) {
             // For the buyer the province is required in Italy but not abroad, as this case and
             // the next show together.
             d.Cessionario.Nazione = "FR";
             d.Cessionario.Provincia.clear();
         },
         {}},
        {"buyer in Italy without province",
         [](TFTE_Documento& d) { d.Cessionario.Provincia.clear(); },
         {"Sezione Cessionario/Committente: Provincia mancante"}},
        {"seller abroad without province",
         [](TFTE_Documento& d) {
             // The seller's province is required even with a foreign country, unlike the buyer's.
             d.Cedente.Nazione = "DE";
             d.Cedente.Provincia.clear();
         },
         {"Sezione Cedente/Prestatore: Provincia mancante"}},
        {"seller with letters in the tax code is a person",
         [](TFTE_Documento& d) { d.Cedente.CodiceFiscale = "RSSMRA80A01H501U"; },
         {"Sezione Cedente/Prestatore: Classificato come PERSONA FISICA, ma Cognome mancante",
          "Sezione Cedente/Prestatore: Classificato come PERSONA FISICA, ma Nome mancante"}},
        {"seller without regime and with a long postcode",
         [](TFTE_Documento& d) {
             d.Cedente.RegimeFiscale = TFTE_RegimeFiscale::Nessuno;
             // Six characters against a limit of five. Just the length is reported: a postcode
             // that is too long does not also get the message about five digits.
             d.Cedente.CAP = "201000";
         },
         {"Sezione Cedente/Prestatore: Regime fiscale mancante",
          "Sezione Cedente/Prestatore: Cap \"201000\" supera la dimensione massima (5)"}},
        {"a one-letter province and a postcode of five characters that are not all digits",
         [](TFTE_Documento& d) {
             d.Cedente.Provincia = "M";
             // Right length, wrong content: five characters pass the length rule, and the letter
             // then fails the rule on digits.
             d.Cessionario.CAP = "I0100";
         },
         {"Sezione Cedente/Prestatore: Provincia \"M\" non valida (2 lettere)",
          "Sezione Cessionario/Committente: Cap \"I0100\" non valido (5 cifre)"}},
        {"empty currency", [](TFTE_Documento& d) { d.Divisa.clear(); },
         {"Sezione Dati generali documento: Divisa \"\" non riconosciuta (standard ISO 4217 alpha-3)"}},
        {"empty transmitter country", [](TFTE_Documento& d) { d.Trasmittente.IdPaese.clear(); },
         {"Sezione Dati trasmissione: Nazione mancante",
          "Sezione Dati trasmissione: Nazione \"\" non riconosciuta (standard ISO 3166-1 alpha-2)"}},
        {"empty buyer country", [](TFTE_Documento& d) { d.Cessionario.Nazione.clear(); },
         {"Sezione Cessionario/Committente: Nazione mancante"}},
        {"unknown buyer country", [](TFTE_Documento& d) { d.Cessionario.Nazione = "ZZ"; },
         {"Sezione Cessionario/Committente: Nazione \"ZZ\" non riconosciuta (standard ISO 3166-1 alpha-2)"}},
        {"no progressive and a long addressee code",
         [](TFTE_Documento& d) {
             // Zero stands for a progressive that was not assigned.
             d.ProgressivoInvio = 0;
             // The code is stored with the buyer, but its message belongs to the transmission
             // section, because sections follow the layout of the invoice and not the place of the
             // field.
             d.Cessionario.CodiceDestinatario = "ABC12345";
         },
         {"Sezione Dati trasmissione: Progressivo invio mancante",
          "Sezione Dati trasmissione: Codice destinatario \"ABC12345\" supera la dimensione massima (7)"}},
        {"descriptive line at price 0",
         [](TFTE_Documento& d) {
             riga(d, [](TFTE_Riga& r) {
                 // This flag is what excuses the missing price and quantity. On a normal line a
                 // price below one millionth, such as 0.0000005, already counts as missing.
                 r.Descrittiva = true;
                 r.PrezzoUnitario = 0;
                 r.Quantita = 0;
             });
         },
         {}},
        {"normal line at a price below the millionth",
         [](TFTE_Documento& d) { riga(d, [](TFTE_Riga& r) { r.PrezzoUnitario = 0.0000005; }); },
         {"Sezione Dettaglio linee: Prezzo unitaro mancante alla riga 1"}},
        {"price without quantity",
         [](TFTE_Documento& d) { riga(d, [](TFTE_Riga& r) { r.Quantita = 0; }); },
         {QString::fromUtf8("Sezione Dettaglio linee: Prezzo assegnato ma quantità mancante alla riga 1")}},
        {"line without description and with a unit that is not alphanumeric",
         [](TFTE_Documento& d) {
             riga(d, [](TFTE_Riga& r) {
                 r.Descrizione.clear();
                 // The points make the unit fail, whereas "PZ" passes. This message does not name
                 // the row, unlike the one for the missing description.
                 r.UnitaMisura = "m.q.";
             });
         },
         {"Sezione Dettaglio linee: Descrizione mancante alla riga 1",
          QString::fromUtf8("Sezione Dettaglio linee: Unità di misura \"m.q.\" deve essere alfanumerica")}},
        {"obsolete nature is reported before the rate",
         [](TFTE_Documento& d) {
             // With the block on, N2 on a line at 22% breaks two rules, the obsolete code and the
             // nature beside a rate that is not zero. The first alone is reported; the next case
             // leaves the block off and gets the second.
             d.BloccoNatureObsolete = true;
             riga(d, [](TFTE_Riga& r) { r.Natura = TFTE_Natura::N2; });
         },
         {"Sezione Dettaglio linee: Natura IVA N2 obsoleta alla riga 1"}},
        {"nature with a rate that is not zero",
         [](TFTE_Documento& d) { riga(d, [](TFTE_Riga& r) { r.Natura = TFTE_Natura::N2; }); },
         {"Sezione Dettaglio linee: Natura IVA (esenzione) presente a fronte di un'aliquota IVA diversa da 0 "
          "alla riga 1"}},
        {"long administration reference of a line",
         [](TFTE_Documento& d) { riga(d, [](TFTE_Riga& r) { r.RiferimentoAmministrazione = QString(21, 'R'); }); },
         {"Sezione Dati generali documento: Riferimento Amministrazione \"RRRRRRRRRRRRRRRRRRRRR\" supera la "
          "dimensione massima (20)"}},
        {"letter of intent without date",
         [](TFTE_Documento& d) { riga(d, [](TFTE_Riga& r) { r.ProtocolloIntento = "123"; }); },
         {QString::fromUtf8("Sezione Dati generali documento: Per la dichiarazione d'intento è stato specificato "
                            "il n° protocollo rilasciato dall'Agenzia delle Entrate ma non la data di rilascio")}},
        {"credit note paid by transfer without IBAN warns",
         [](TFTE_Documento& d) {
             // The document type decides the severity: for a credit note the missing IBAN is a
             // warning and the error list stays empty, while for the invoice of the next case it
             // is an error.
             d.TipoDocumento = TFTE_TipoDocumento::TD04;
             pagamento(d, [](TFTE_RiepilogoPagamenti& p) { p.IBAN.clear(); });
         },
         {},
         {"Sezione Dati pagamento: IBAN mancante per la scadenza da 18,3 del 30/04/2024 (condizione pagamento: "
          "Bonifico, tipo documento: nota credito)"}},
        {"invoice paid by transfer without IBAN errs",
         [](TFTE_Documento& d) { pagamento(d, [](TFTE_RiepilogoPagamenti& p) { p.IBAN.clear(); }); },
         {"Sezione Dati pagamento: IBAN mancante per la scadenza da 18,3 del 30/04/2024 (condizione pagamento: "
          "Bonifico)"}},
        {"instalment without mode, with a short IBAN and a four-digit ABI",
         [](TFTE_Documento& d) {
             pagamento(d, [](TFTE_RiepilogoPagamenti& p) {
                 // Without a mode no IBAN would be demanded, but one that is present is still
                 // measured. The three faults of the instalment are reported together.
                 p.ModalitaPagamento = TFTE_ModalitaPagamento::Nessuna;
                 // Large enough to show the Italian form of the amounts in the messages,
                 // "1.234,5", with a point for thousands and a comma for decimals.
                 p.ImportoPagamento = 1234.5;
                 p.IBAN = "IT60X";
                 p.ABI = "1234";
             });
         },
         {QString::fromUtf8("Sezione Dati pagamento: Modalità pagamento mancante per la scadenza da 1.234,5 del "
                            "30/04/2024"),
          "Sezione Dati pagamento: IBAN \"IT60X\" non raggiunge la dimensione minima (15) per la scadenza da "
          "1.234,5 del 30/04/2024",
          "Sezione Dati pagamento: ABI \"1234\" non rispetta la dimensione prevista (5) per la scadenza da "
          "1.234,5 del 30/04/2024"}},
        {"IBAN of 14 characters is too short",
         [](TFTE_Documento& d) { pagamento(d, [](TFTE_RiepilogoPagamenti& p) { p.IBAN = "IT60X054281110"; }); },
         {"Sezione Dati pagamento: IBAN \"IT60X054281110\" non raggiunge la dimensione minima (15) per la "
          "scadenza da 18,3 del 30/04/2024"}},
        {"IBAN of 15 and of 34 characters pass",
         [](TFTE_Documento& d) {
             // Exactly 15 characters, the shortest length accepted; the case above has 14.
             pagamento(d, [](TFTE_RiepilogoPagamenti& p) { p.IBAN = "NO9386011117947"; });
             TFTE_RiepilogoPagamenti lungo = d.Pagamento(0);
             lungo.IBAN = "LC55HEMM000100010012001200023015";
             // Brings the 32 characters of the line above to 34, the longest length accepted.
             lungo.IBAN += "AB";
             // The document now has two instalments of 18.3 against a total of 18.3 and still
             // passes, so these checks do not compare the instalments with the total.
             d.AggiungiPagamento(lungo);
         },
         {}},
        {"IBAN of 35 characters is too long",
         [](TFTE_Documento& d) {
             pagamento(d, [](TFTE_RiepilogoPagamenti& p) { p.IBAN = "LC55HEMM000100010012001200023015ABC"; });
         },
         {"Sezione Dati pagamento: IBAN \"LC55HEMM000100010012001200023015ABC\" supera la dimensione massima (34) "
          "per la scadenza da 18,3 del 30/04/2024"}},
        {"negative quantity", [](TFTE_Documento& d) { d.Riga(0).Quantita = -1; },
         {QString::fromUtf8("Sezione Dettaglio linee: Quantità negativa alla riga 1")}},
        {"linked invoice with its number only",
         [](TFTE_Documento& d) { d.NumeroFatturaCollegata = "F/9"; },
         {"Sezione Dati Fatture collegate: Data fattura collegata mancante"}},
        {"linked invoice with its date only",
         [](TFTE_Documento& d) { d.DataFatturaCollegata = QDate(2024, 1, 10); },
         {"Sezione Dati Fatture collegate: Numero fattura collegata mancante"}},
        {"linked invoice with number and date",
         [](TFTE_Documento& d) {
             // Number and date of the linked invoice go together: either both are given or both
             // are absent, and one alone reports the other as missing.
             d.NumeroFatturaCollegata = "F/9";
             d.DataFatturaCollegata = QDate(2024, 1, 10);
         },
         {}},
        {"VAT number of 28 characters", [v28](TFTE_Documento& d) { d.Cedente.IdCodice = v28; }, {}},
        {"VAT number of 29 characters", [v29](TFTE_Documento& d) { d.Cedente.IdCodice = v29; },
         {"Sezione Cedente/Prestatore: Partita IVA \"" + v29 + "\" supera la dimensione massima (28)"}},
        {"date of today", [](TFTE_Documento& d) { d.Data = oggi; }, {}},
        {"date after today", [](TFTE_Documento& d) { d.Data = oggi.addDays(1); },
         {QString::fromUtf8("Sezione Dati generali documento: Data non può essere successiva a 20/03/2024")}},
        {"no date and no number",
         [](TFTE_Documento& d) {
             // A null date gives the message for a missing date alone, not also the one for a date
             // after today.
             d.Data = QDate();
             d.Numero.clear();
         },
         {"Sezione Dati generali documento: Data mancante", "Sezione Dati generali documento: Numero mancante"}},
        {"withholding without type and reason",
         [](TFTE_Documento& d) {
             // An amount and a rate of withholding are enough to make the type and the reason
             // compulsory.
             d.ImportoRitenuta = 20;
             d.AliquotaRitenuta = 20;
         },
         {"Sezione Dati Ritenuta: Tipo cliente per ritenuta d'acconto mancante (settare in anagrafica clienti pag 1)",
          "Sezione Dati Ritenuta: Causale Pagamento mancante"}},
        {"read agents' fund without VAT nature",
         [](TFTE_Documento& d) {
             // The fund type TC07 is what makes the VAT nature compulsory. The same 10 at 8.5
             // without that type passes in the case on the composed invoice.
             d.TipoCassa = TFTE_TipoCassa::TC07;
             d.ImportoEnasarco = 10;
             d.AliquotaEnasarco = 8.5;
         },
         {"Sezione Dati Ritenuta: Natura Aliquota IVA Enasarco mancante"}},
        {"read agents' fund with its VAT nature",
         [](TFTE_Documento& d) {
             d.TipoCassa = TFTE_TipoCassa::TC07;
             d.ImportoEnasarco = 10;
             d.AliquotaEnasarco = 8.5;
             // Any missing nature message disappears with this value; amount, rate and fund type
             // are those of the case above.
             d.NaturaEnasarco = TFTE_Natura::N4;
         },
         {}},
        {"agents' contribution of a composed invoice (no TC07)",
         [](TFTE_Documento& d) {
             d.ImportoEnasarco = 10;
             d.AliquotaEnasarco = 8.5;
         },
         {}},
        {"pension fund contribution without type and nature",
         [](TFTE_Documento& d) { d.ImportoContributoCassa = 4; },
         {"Sezione Dati Cassa Previdenziale: Tipo Cassa Previdenziale mancante",
          "Sezione Dati Cassa Previdenziale: Natura Aliquota IVA Cassa Previdenziale mancante"}},
        {"summary row exempt without legal reference",
         [](TFTE_Documento& d) {
             riepilogo(d, [](TFTE_RiepilogoIVA& r) {
                 // The rule looks at the summary row by itself: the invoice line stays at 22% and
                 // no message reports the difference.
                 r.AliquotaIVA = 0;
                 r.Natura = TFTE_Natura::N2_1;
             });
         },
         {QString::fromUtf8("Sezione Dati riepilogo: Nel riepilogo IVA è stata individuata un'esenzione per la "
                            "quale non è stato definito il riferimento normativo")}},
        {"split payment with reverse charge",
         [](TFTE_Documento& d) {
             riepilogo(d, [](TFTE_RiepilogoIVA& r) {
                 r.AliquotaIVA = 0;
                 r.Natura = TFTE_Natura::N6_2;
                 // Filled in so that the rule on the missing legal reference stays silent and the
                 // forbidden pairing is the sole message.
                 r.RiferimentoNormativo = "Art. 17";
                 r.EsigibilitaIVA = TFTE_EsigibilitaIVA::S;
             });
         },
         {QString::fromUtf8("Sezione Dati riepilogo: Per l'aliquota IVA 0,00 è stata definita come esigibilità la "
                            "scissione dei pagamenti e natura di tipo N6 (inversione contabile): questo abbinamento "
                            "non è consentito")}},
        {"long order number of a line",
         [](TFTE_Documento& d) {
             riga(d, [](TFTE_Riga&) {});
             TFTE_Riga r = d.Righe().at(0);
             // The copy would otherwise carry whatever line number the first line holds.
             r.NumeroLinea = 0;
             // One character over the limit of 20. The fault is on the second line, so the check
             // has to go through the lines and not stop at the first.
             r.IdOrdineAcquisto = QString(21, 'O');
             r.DataOrdineAcquisto = QDate(2024, 1, 5);
             d.AggiungiRiga(r);
         },
         {"Sezione Dati Ordine acquisto: Id ordine acquisto \"OOOOOOOOOOOOOOOOOOOOO\" supera la dimensione "
          "massima (20)"}},
        {"simplified correction without elements",
         [](TFTE_Documento& d) {
             d.TipoDocumento = TFTE_TipoDocumento::TD08;
             // This document type needs the number, the date and the corrected elements of the
             // invoice it corrects. With the number given, the other two are reported.
             d.NumeroFR = "7";
         },
         {"Sezione Dati generali documento: Data fattura rettificata mancante",
          "Sezione Dati generali documento: Elementi rettificati fattura rettificata mancanti"}},
        {"representative checked only when present",
         [](TFTE_Documento& d) {
             // The flag turns the section on; in the other cases the representative is empty and
             // nothing is said about it. An empty country gives two lines here, missing and not
             // recognised, as for the transmitter, while for the buyer it gives the first alone.
             d.ConRappresentante = true;
             d.Rappresentante.Denominazione = "Rappresentanze Srl";
         },
         {"Sezione Rappresentante fiscale: Partita IVA mancante", "Sezione Rappresentante fiscale: Nazione mancante",
          "Sezione Rappresentante fiscale: Nazione \"\" non riconosciuta (standard ISO 3166-1 alpha-2)"}},
    };
    for (const Caso& c : casi) {
        // Adds the name of the case to each failure message, since all the cases share the
        // assertions below.
        SCOPED_TRACE(c.nome);
        TFTE_Documento d;
        documentoValido(d);
        c.modifica(d);
        // Both lists start with a stray entry to prove that the checks empty the list they are
        // given: one that merely appended would leave "left over" in the comparison.
        QStringList errori{"left over"}, segnalazioni{"left over"};
        // The returned flag must agree with the list: true exactly when there are no errors.
        EXPECT_EQ(d.VerificaErrori(errori), c.errori.isEmpty());
        EXPECT_EQ(errori, c.errori);
        EXPECT_EQ(d.VerificaSegnalazioni(segnalazioni), c.segnalazioni.isEmpty());
        EXPECT_EQ(segnalazioni, c.segnalazioni);
        if (c.dopo) c.dopo(d);
        // A second run finds the same (a prefix once taken off stays off).
        EXPECT_EQ(d.SenzaErrori(), c.errori.isEmpty());
    }
}

// The result is a code: 0 for a valid pair, 1 for a zero rate without nature, 2 for an obsolete
// nature while the block is on, 3 for a nature beside a rate that is not zero. Code 2 wins over 3,
// as N2 at 22% with the block shows.
TEST(ControlloNatura, NatureAgainstRate)
{
    struct Caso { TFTE_Natura natura; bool blocco; double aliquota; int atteso; };
    // The rate is compared with zero within a tolerance: 1e-13 counts as zero and gives 1, while
    // 1e-11 does not and gives 3 for N4.
    const Caso casi[] = {
        {TFTE_Natura::N2, true, 22, 2},           {TFTE_Natura::N2, true, 0, 2},
        {TFTE_Natura::N6, true, 0, 2},            {TFTE_Natura::N2_1, true, 0, 0},
        {TFTE_Natura::N2, false, 22, 3},          {TFTE_Natura::N2, false, 0, 0},
        {TFTE_Natura::Nessuna, false, 0, 1},      {TFTE_Natura::Nessuna, true, 1e-13, 1},
        {TFTE_Natura::Nessuna, false, 22, 0},     {TFTE_Natura::N4, false, 1e-11, 3},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(ControlloNatura(c.natura, c.blocco, c.aliquota), c.atteso)
            << TestoNatura(c.natura).toStdString() << " " << c.blocco << " " << c.aliquota;

    // The natures a simplified invoice may carry. The general codes N2 and N3 are left out
    // although their subcodes are in, and N6 is left out with all of its subcodes.
    const QStringList ammesse = {"N1", "N4", "N5", "N2.1", "N2.2", "N3.1", "N3.2", "N3.3", "N3.4", "N3.5", "N3.6"};
    // Goes through the enumeration by number, so that the natures outside the list are proved to
    // be refused too. A value added after 24 is not covered until this bound is raised.
    for (int v = 0; v <= 24; ++v) {
        const TFTE_Natura n = TFTE_Natura(v);
        EXPECT_EQ(NaturaAmmessaSemplificata(n), ammesse.contains(TestoNatura(n))) << v;
    }
}

// Valid indexes run from 0 to 12. The first index past the end and a negative one give empty text,
// so the lookup has to check both bounds.
TEST(SezioniFTE, Names)
{
    EXPECT_EQ(NomeSezioneFTE(0), "Dati trasmissione");
    EXPECT_EQ(NomeSezioneFTE(3), "Cessionario/Committente");
    EXPECT_EQ(NomeSezioneFTE(12), "Dati Cassa Previdenziale");
    EXPECT_EQ(NomeSezioneFTE(13), QString());
    EXPECT_EQ(NomeSezioneFTE(-1), QString());
}
