// The reader of received electronic invoices: one table of small files, each
// a change to a plain received invoice with what it must give in the
// document; the failures; and the golden ordinary invoice read back.
#include "DocumentiProvaFTE.h"

#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/model/ErroreFTE.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/Orologio.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <sys/resource.h>

namespace {

// A received invoice; each %NAME% is replaced by the case's text or, when
// the case gives none, by the default below.
const char* const modello = R"(<?xml version="1.0" encoding="UTF-8"?>
<%RADICE% xmlns:p="http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2" versione="FPR12">
  <FatturaElettronicaHeader>
    <DatiTrasmissione>
      <IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>05556667778</IdCodice></IdTrasmittente>
      <ProgressivoInvio>00017</ProgressivoInvio>
      <FormatoTrasmissione>FPR12</FormatoTrasmissione>
      <CodiceDestinatario>ABC1234</CodiceDestinatario>
    </DatiTrasmissione>
    <CedentePrestatore>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>%PAESEIVA%</IdPaese><IdCodice>05556667778</IdCodice></IdFiscaleIVA>
        <Anagrafica><Denominazione>Fornitore Spa</Denominazione></Anagrafica>
        <RegimeFiscale>RF01</RegimeFiscale>
      </DatiAnagrafici>
      <Sede><Indirizzo>Via Po</Indirizzo><CAP>10100</CAP><Comune>Torino</Comune><Provincia>TO</Provincia><Nazione>IT</Nazione></Sede>
    </CedentePrestatore>
    %RAPPRESENTANTE%
    <CessionarioCommittente>
      <DatiAnagrafici>
        <IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>01234567890</IdCodice></IdFiscaleIVA>
        <Anagrafica><Denominazione>Noi Srl</Denominazione></Anagrafica>
      </DatiAnagrafici>
      <Sede><Indirizzo>Via Roma</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Nazione>IT</Nazione></Sede>
    </CessionarioCommittente>
  </FatturaElettronicaHeader>
  <FatturaElettronicaBody>
    <DatiGenerali>
      <DatiGeneraliDocumento>
        <TipoDocumento>%TIPO%</TipoDocumento>
        <Divisa>EUR</Divisa>
        <Data>2024-02-10</Data>
        <Numero>A/55</Numero>
        %GENERALIDOC%
        <Causale>Prima causale</Causale>
        <Causale>Seconda causale</Causale>
      </DatiGeneraliDocumento>
      %GENERALI%
    </DatiGenerali>
    <DatiBeniServizi>
      <DettaglioLinee>
        <NumeroLinea>1</NumeroLinea>
        <Descrizione>%DESCRIZIONE%</Descrizione>
        <Quantita>2.00</Quantita>
        <PrezzoUnitario>%PREZZO%</PrezzoUnitario>
        %SCONTI%
        <PrezzoTotale>36.00</PrezzoTotale>
        <AliquotaIVA>22.00</AliquotaIVA>
      </DettaglioLinee>
      <DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>36.00</ImponibileImporto><Imposta>7.92</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo>
    </DatiBeniServizi>
    %PAGAMENTI%
  </FatturaElettronicaBody>
</%FINERADICE%>
)";

// Lists the placeholders that fattura replaces, so a case key missing here would have no effect.
// The root has two entries because the opening tag may carry attributes, as in the ns3 case, which
// a closing tag cannot.
const QMap<QString, QString> predefiniti = {
    {"RADICE", "p:FatturaElettronica"}, {"FINERADICE", "p:FatturaElettronica"}, {"PAESEIVA", "IT"},
    {"RAPPRESENTANTE", ""}, {"TIPO", "TD01"}, {"GENERALIDOC", ""}, {"GENERALI", ""},
    {"DESCRIZIONE", "Riga"}, {"PREZZO", "20.00"}, {"SCONTI", ""}, {"PAGAMENTI", ""},
};

// A key present in the case wins over the default even when its text is empty. Replacement runs
// over the whole text in key order, so a case's text must not itself contain a placeholder.
QByteArray fattura(const QMap<QString, QString>& valori)
{
    QString t = QString::fromUtf8(modello);
    for (auto it = predefiniti.begin(); it != predefiniti.end(); ++it)
        t.replace('%' + it.key() + '%', valori.value(it.key(), it.value()));
    return t.toUtf8();
}

// A null percentage or amount leaves its element out altogether, which is not the same as writing
// 0. For example sconto("SC", nullptr, "2.00") gives a block with Tipo and Importo and no
// Percentuale.
QString sconto(const char* tipo, const char* percentuale, const char* importo = nullptr)
{
    QString s = QStringLiteral("<ScontoMaggiorazione><Tipo>%1</Tipo>").arg(QLatin1String(tipo));
    if (percentuale) s += QStringLiteral("<Percentuale>%1</Percentuale>").arg(QLatin1String(percentuale));
    if (importo) s += QStringLiteral("<Importo>%1</Importo>").arg(QLatin1String(importo));
    return s + QStringLiteral("</ScontoMaggiorazione>");
}

// googletest builds a new fixture for each test, so every test works in its own temporary
// directory.
class LetturaFTE : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a directory to write to.
    void SetUp() override { ASSERT_TRUE(cartella.isValid()); }

    // The name is the same at each call and the file is truncated, so a second call replaces the
    // file of the first. The file is closed when f goes out of scope, which writes out its data
    // before the caller reads the path. An empty path means that it could not be opened.
    QString scrivi(const QByteArray& contenuto)
    {
        const QString p = cartella.filePath(QStringLiteral("ricevuta.xml"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
        f.write(contenuto);
        return p;
    }

    // Deletes the directory and its files when the fixture is destroyed, so paths inside it are
    // good only within the test.
    QTemporaryDir cartella;
};

// One row of the table: the name shown when a check fails, the texts put into the template, and
// the checks on the document read. Empty texts give the plain invoice.
struct Caso {
    const char* nome;
    QMap<QString, QString> valori;
    std::function<void(const TFTE_Documento&)> verifica;
};

// Adding a rule means adding a row. The loop at the end reads each row's file into a new document
// and makes the checks common to all rows before the row's own.
TEST_F(LetturaFTE, ReadingRules)
{
    const QList<Caso> casi = {
        {"the address country wins over the VAT number's", {{"PAESEIVA", "DE"}},
         [](const TFTE_Documento& d) {
             // The file has DE in the seller's IdFiscaleIVA and IT in its Sede; Nazione takes the
             // second.
             EXPECT_EQ(d.Cedente.Nazione, "IT");
             EXPECT_EQ(d.Cedente.IdCodice, "05556667778");
             EXPECT_EQ(d.Cedente.Denominazione, "Fornitore Spa");
             EXPECT_EQ(d.Cedente.RegimeFiscale, TFTE_RegimeFiscale::RF01);
             EXPECT_EQ(d.Cessionario.Nazione, "IT");
             // The code stands under DatiTrasmissione in the file, but the document keeps it with
             // the buyer.
             EXPECT_EQ(d.Cessionario.CodiceDestinatario, "ABC1234");
             // The text 00017 is read as a number, so its leading zeros are gone here.
             EXPECT_EQ(d.ProgressivoInvio, 17);
             EXPECT_EQ(d.FormatoTrasmissione, "FPR12");
             EXPECT_FALSE(d.ConRappresentante);
         }},
        {"SC 10 then SC 5 give 10 and 5", {{"SCONTI", sconto("SC", "10.00") + sconto("SC", "5.00")}},
         [](const TFTE_Documento& d) {
             // Up to three percentages keep a field each, in file order, and the unused field
             // stays 0.
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto1, 10);
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto2, 5);
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto3, 0);
             // The unit price stays the 20.00 of the file; the discounts are not worked into it.
             EXPECT_DOUBLE_EQ(d.Righe()[0].PrezzoUnitario, 20);
         }},
        {"MG 10 gives -10", {{"SCONTI", sconto("MG", "10.00")}},
         [](const TFTE_Documento& d) { EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto1, -10); }},
        {"SC with an amount of 2 on 20 gives 10", {{"SCONTI", sconto("SC", nullptr, "2.00")}},
         [](const TFTE_Documento& d) { EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto1, 10); }},
        {"an amount discount after a percentage works on the reduced price",
         {{"SCONTI", sconto("SC", "50.00") + sconto("SC", nullptr, "2.00")}},
         [](const TFTE_Documento& d) {
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto1, 50);
             // The amount is turned into a percentage of what the first discount leaves: 50% off
             // 20 is 10, and 2 on 10 is 20%. Taken on the full price it would be 10%.
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto2, 20);
         }},
        {"five SC 10 fold into one cascade of 40.951",
         {{"SCONTI", sconto("SC", "10.00").repeated(5)}},
         [](const TFTE_Documento& d) {
             // Five discounts do not fit in three fields, so they become one: 0.9 to the fifth is
             // 0.59049, and 1 - 0.59049 is 40.951%. The tolerance allows for rounding in the
             // repeated product.
             EXPECT_NEAR(d.Righe()[0].Sconto1, 40.951, 1e-9);
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto2, 0);
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto3, 0);
         }},
        {"an amount discount on a price of 0 drops the discounts and takes the price from the total",
         {{"PREZZO", "0.00"}, {"SCONTI", sconto("SC", "10.00") + sconto("SC", nullptr, "2.00")}},
         [](const TFTE_Documento& d) {
             // An amount cannot be expressed as a percentage of a price of 0, so the 10% beside it
             // is dropped too.
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto1, 0);
             EXPECT_DOUBLE_EQ(d.Righe()[0].Sconto2, 0);
             // The total of 36.00 divided by the quantity of 2.00.
             EXPECT_DOUBLE_EQ(d.Righe()[0].PrezzoUnitario, 18);
         }},
        {"a DatiDDT without line numbers leaves no reference",
         {{"GENERALI", "<DatiDDT><NumeroDDT>12</NumeroDDT><DataDDT>2024-02-01</DataDDT></DatiDDT>"}},
         [](const TFTE_Documento& d) {
             // Without a line number the note is not spread over the lines: neither the document's
             // list nor the line receives it.
             EXPECT_TRUE(d.RifDDT().isEmpty());
             EXPECT_TRUE(d.Righe()[0].NumeroDDT.isEmpty());
         }},
        {"references with line numbers reach their lines",
         {{"GENERALI", "<DatiOrdineAcquisto><RiferimentoNumeroLinea>1</RiferimentoNumeroLinea>"
                       "<IdDocumento>OA/4</IdDocumento><Data>2024-01-20</Data><CodiceCIG>CIG9</CodiceCIG>"
                       "</DatiOrdineAcquisto><DatiContratto><IdDocumento>C1</IdDocumento></DatiContratto>"
                       "<DatiFattureCollegate><RiferimentoNumeroLinea>1</RiferimentoNumeroLinea>"
                       "<IdDocumento>F/1</IdDocumento><Data>2024-01-05</Data></DatiFattureCollegate>"
                       "<DatiDDT><NumeroDDT>12</NumeroDDT><DataDDT>2024-02-01</DataDDT>"
                       "<RiferimentoNumeroLinea>1</RiferimentoNumeroLinea><RiferimentoNumeroLinea>9</RiferimentoNumeroLinea>"
                       "</DatiDDT>"}},
         [](const TFTE_Documento& d) {
             const TFTE_Riga& r = d.Righe()[0];
             EXPECT_EQ(r.IdOrdineAcquisto, "OA/4");
             EXPECT_EQ(r.DataOrdineAcquisto, QDate(2024, 1, 20));
             EXPECT_EQ(r.CodiceCIG, "CIG9");
             EXPECT_EQ(r.IdFatturaCollegata, "F/1");
             EXPECT_EQ(r.NumeroDDT, "12");
             EXPECT_EQ(r.DataDDT, QDate(2024, 2, 1));
             ASSERT_EQ(d.RifDDT().size(), 1);
             EXPECT_EQ(d.RifDDT()[0].NumeriLinea, QList<qint32>{1});
             ASSERT_EQ(d.RifOrdiniAcquisto().size(), 1);
             // The CIG reaches both the line and the entry filed for its order.
             EXPECT_EQ(d.RifOrdiniAcquisto()[0].CodiceCIG, "CIG9");
             EXPECT_EQ(d.RifFattureCollegate().size(), 1);
         }},
        {"the second Causale is ignored", {},
         [](const TFTE_Documento& d) {
             EXPECT_EQ(d.Causale, "Prima causale");
             // The loop puts a text in this field before reading, so an empty value shows that the
             // reading clears it and does not fill it from the second element.
             EXPECT_TRUE(d.CausaleAggiuntiva.isEmpty());
         }},
        {"TD04 reads as TD04", {{"TIPO", "TD04"}},
         [](const TFTE_Documento& d) { EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::TD04); }},
        {"TD07 reads as no type", {{"TIPO", "TD07"}},
         [](const TFTE_Documento& d) { EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::Nessuno); }},
        {"a TC07 fund fills the ENASARCO and the fund fields",
         {{"GENERALIDOC", "<DatiCassaPrevidenziale><TipoCassa>TC07</TipoCassa><AlCassa>8.50</AlCassa>"
                          "<ImportoContributoCassa>17.00</ImportoContributoCassa><ImponibileCassa>200.00</ImponibileCassa>"
                          "<AliquotaIVA>0.00</AliquotaIVA><Ritenuta>SI</Ritenuta><Natura>N2.2</Natura>"
                          "<RiferimentoAmministrazione>R1</RiferimentoAmministrazione></DatiCassaPrevidenziale>"}},
         [](const TFTE_Documento& d) {
             // The same block fills two groups of fields: 17 and 8.5 come back below as the
             // contribution and the rate of the fund.
             EXPECT_DOUBLE_EQ(d.ImportoEnasarco, 17);
             EXPECT_DOUBLE_EQ(d.AliquotaEnasarco, 8.5);
             EXPECT_DOUBLE_EQ(d.AliquotaIVAEnasarco, 0);
             // The dot in the file's N2.2 becomes an underscore in the enumerator.
             EXPECT_EQ(d.NaturaEnasarco, TFTE_Natura::N2_2);
             EXPECT_EQ(d.TipoCassa, TFTE_TipoCassa::TC07);
             EXPECT_DOUBLE_EQ(d.AlCassa, 8.5);
             EXPECT_DOUBLE_EQ(d.ImportoContributoCassa, 17);
             EXPECT_DOUBLE_EQ(d.ImponibileCassa, 200);
             EXPECT_EQ(d.NaturaCassa, TFTE_Natura::N2_2);
             EXPECT_TRUE(d.RitenutaCassa);
             EXPECT_EQ(d.RiferimentoAmministrazioneCassa, "R1");
         }},
        {"a TC22 fund fills only the fund fields",
         {{"GENERALIDOC", "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
                          "<ImportoContributoCassa>8.00</ImportoContributoCassa><AliquotaIVA>22.00</AliquotaIVA>"
                          "</DatiCassaPrevidenziale>"}},
         [](const TFTE_Documento& d) {
             // With TC22 the same kind of block leaves the ENASARCO fields at 0.
             EXPECT_DOUBLE_EQ(d.ImportoEnasarco, 0);
             EXPECT_DOUBLE_EQ(d.AliquotaEnasarco, 0);
             EXPECT_EQ(d.TipoCassa, TFTE_TipoCassa::TC22);
             EXPECT_DOUBLE_EQ(d.ImportoContributoCassa, 8);
             EXPECT_DOUBLE_EQ(d.AliquotaIVACassa, 22);
             // No Ritenuta element reads as false; SI in the case above reads as true.
             EXPECT_FALSE(d.RitenutaCassa);
         }},
        {"every document adjustment is kept and their amounts summed, a discount negative",
         {{"GENERALIDOC", "<ScontoMaggiorazione><Tipo>SC</Tipo><Importo>10.00</Importo></ScontoMaggiorazione>"
                          "<ScontoMaggiorazione><Tipo>MG</Tipo><Percentuale>5.00</Percentuale><Importo>99.00</Importo>"
                          "</ScontoMaggiorazione>"}},
         [](const TFTE_Documento& d) {
             // -10 for the discount plus 99 for the surcharge. The second block gives both 5% and
             // 99.00: the amount is what counts in the sum, while the percentage is kept in its
             // entry.
             EXPECT_DOUBLE_EQ(d.ScontoMaggiorazione, 89);
             ASSERT_EQ(d.ScontiDocumento.size(), 2);
             EXPECT_FALSE(d.ScontiDocumento[0].Maggiorazione);
             EXPECT_TRUE(d.ScontiDocumento[1].Maggiorazione);
             EXPECT_DOUBLE_EQ(d.ScontiDocumento[1].Percentuale, 5);
         }},
        {"an adjustment given only as a percentage counts on the goods of the lines (36,00)",
         {{"GENERALIDOC", "<ScontoMaggiorazione><Tipo>MG</Tipo><Percentuale>5.00</Percentuale></ScontoMaggiorazione>"}},
         [](const TFTE_Documento& d) { EXPECT_DOUBLE_EQ(d.ScontoMaggiorazione, 1.8); }},
        {"every withholding and fund block is summed",
         {{"GENERALIDOC", "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>324.00</ImportoRitenuta>"
                          "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
                          "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>50.00</ImportoRitenuta>"
                          "<AliquotaRitenuta>50.00</AliquotaRitenuta><CausalePagamento>I</CausalePagamento></DatiRitenuta>"
                          "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
                          "<ImportoContributoCassa>8.00</ImportoContributoCassa><ImponibileCassa>200.00</ImponibileCassa>"
                          "<AliquotaIVA>22.00</AliquotaIVA></DatiCassaPrevidenziale>"
                          "<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
                          "<ImportoContributoCassa>2.00</ImportoContributoCassa><ImponibileCassa>50.00</ImponibileCassa>"
                          "<AliquotaIVA>22.00</AliquotaIVA></DatiCassaPrevidenziale>"}},
         [](const TFTE_Documento& d) {
             // The amounts are added, 324 + 50. The rate and the payment reason cannot be added
             // and come from the first block, hence 20 and A rather than 50 and I.
             EXPECT_DOUBLE_EQ(d.ImportoRitenuta, 374);
             EXPECT_DOUBLE_EQ(d.AliquotaRitenuta, 20);
             EXPECT_EQ(d.CausalePagamento, TFTE_CausalePagamento::A);
             EXPECT_DOUBLE_EQ(d.ImportoContributoCassa, 10);
             // 200 + 50, summed like the contributions of 8 and 2 above.
             EXPECT_DOUBLE_EQ(d.ImponibileCassa, 250);
         }},
        {"withholding and stamp",
         {{"GENERALIDOC", "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>40.00</ImportoRitenuta>"
                          "<AliquotaRitenuta>20.00</AliquotaRitenuta><CausalePagamento>A</CausalePagamento></DatiRitenuta>"
                          "<DatiBollo><BolloVirtuale>SI</BolloVirtuale><ImportoBollo>2.00</ImportoBollo></DatiBollo>"
                          "<ImportoTotaleDocumento>43.92</ImportoTotaleDocumento><Arrotondamento>0.01</Arrotondamento>"}},
         [](const TFTE_Documento& d) {
             EXPECT_EQ(d.TipoRitenuta, TFTE_TipoRitenuta::RT01);
             EXPECT_DOUBLE_EQ(d.ImportoRitenuta, 40);
             EXPECT_DOUBLE_EQ(d.AliquotaRitenuta, 20);
             EXPECT_EQ(d.CausalePagamento, TFTE_CausalePagamento::A);
             EXPECT_TRUE(d.BolloVirtuale);
             EXPECT_DOUBLE_EQ(d.ImportoBollo, 2);
             // Taken as the file states it: 36.00 + 7.92 is 43.92, and neither the stamp of 2.00
             // nor the rounding of 0.01 is added by the reader.
             EXPECT_DOUBLE_EQ(d.ImportoTotaleDocumento, 43.92);
             EXPECT_DOUBLE_EQ(d.Arrotondamento, 0.01);
         }},
        {"any root name and prefix reads",
         {{"RADICE", "ns3:FatturaElettronica xmlns:ns3=\"urn:altro\""}, {"FINERADICE", "ns3:FatturaElettronica"}},
         [](const TFTE_Documento& d) {
             // The ns3 prefix is bound to a different namespace from the usual one, so finding the
             // number shows that the reader does not depend on either.
             EXPECT_EQ(d.Numero, "A/55");
             EXPECT_EQ(d.NumeroRighe(), 1);
         }},
        {"a root without prefix reads", {{"RADICE", "FatturaElettronica"}, {"FINERADICE", "FatturaElettronica"}},
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Numero, "A/55"); }},
        {"references 128-159 are the Windows-1252 characters, double escapes are decoded",
         {{"DESCRIZIONE", "Prezzo &#128; &#153; &amp;#232; &#224; l&#180;uomo"}},
         [](const TFTE_Documento& d) {
             // Codes 128 and 153 become the euro and trade mark signs. The XML parser turns
             // &amp;#232; into the text &#232;, which needs a second decoding to give è. Codes 224
             // and 180 lie above the range and keep their usual meaning.
             EXPECT_EQ(d.Righe()[0].Descrizione, QString::fromUtf8("Prezzo \u20AC \u2122 \u00E8 \u00E0 l\u00B4uomo"));
         }},
        {"the fiscal representative",
         {{"RAPPRESENTANTE", "<RappresentanteFiscale><DatiAnagrafici><IdFiscaleIVA><IdPaese>FR</IdPaese>"
                             "<IdCodice>FR999</IdCodice></IdFiscaleIVA><CodiceFiscale>X1</CodiceFiscale>"
                             "<Anagrafica><Nome>Jean</Nome><Cognome>Dupont</Cognome></Anagrafica>"
                             "</DatiAnagrafici></RappresentanteFiscale>"}},
         [](const TFTE_Documento& d) {
             // The flag is set by the presence of the block; the plain invoice, which has none,
             // reads as false.
             EXPECT_TRUE(d.ConRappresentante);
             EXPECT_EQ(d.Rappresentante.IdPaese, "FR");
             // The code is kept as written, with its country letters, although the country also
             // has its own field.
             EXPECT_EQ(d.Rappresentante.IdCodice, "FR999");
             EXPECT_EQ(d.Rappresentante.CodiceFiscale, "X1");
             EXPECT_EQ(d.Rappresentante.Nome, "Jean");
             EXPECT_EQ(d.Rappresentante.Cognome, "Dupont");
         }},
        {"payments in block order, without bank name and payment code",
         {{"PAGAMENTI",
           "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento>"
           "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2024-03-31"
           "</DataScadenzaPagamento><ImportoPagamento>20.00</ImportoPagamento><IstitutoFinanziario>Banca</IstitutoFinanziario>"
           "<IBAN>IT60X0542811101000000123456</IBAN><ABI>05428</ABI><CAB>11101</CAB><BIC>BIC1</BIC>"
           "<CodicePagamento>CP</CodicePagamento></DettaglioPagamento>"
           "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><ImportoPagamento>23.92</ImportoPagamento>"
           "</DettaglioPagamento></DatiPagamento>"
           "<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento><DettaglioPagamento>"
           "<Beneficiario>Tizio</Beneficiario><ModalitaPagamento>MP01</ModalitaPagamento></DettaglioPagamento>"
           "</DatiPagamento>"}},
         [](const TFTE_Documento& d) {
             // The first block holds two instalments and the second one, flattened into a single
             // list. The size must be certain before indexes 1 and 2 are used.
             ASSERT_EQ(d.NumeroPagamenti(), 3);
             const TFTE_RiepilogoPagamenti p = d.Pagamento(0);
             EXPECT_EQ(p.CondizioniPagamento, TFTE_CondizioniPagamento::TP02);
             EXPECT_EQ(p.ModalitaPagamento, TFTE_ModalitaPagamento::MP05);
             EXPECT_EQ(p.DataScadenzaPagamento, QDate(2024, 3, 31));
             EXPECT_DOUBLE_EQ(p.ImportoPagamento, 20);
             EXPECT_EQ(p.IBAN, "IT60X0542811101000000123456");
             EXPECT_EQ(p.ABI, "05428");
             EXPECT_EQ(p.CAB, "11101");
             EXPECT_EQ(p.BIC, "BIC1");
             // The file does carry a bank name and a payment code here; the reader leaves both
             // out. A caller that writes the invoice again has to supply them.
             EXPECT_TRUE(p.IstitutoFinanziario.isEmpty());
             EXPECT_TRUE(p.CodicePagamento.isEmpty());
             // The condition stands once per block in the file, so each instalment of the block
             // gets a copy of it.
             EXPECT_EQ(d.Pagamento(1).CondizioniPagamento, TFTE_CondizioniPagamento::TP02);
             EXPECT_DOUBLE_EQ(d.Pagamento(1).ImportoPagamento, 23.92);
             EXPECT_EQ(d.Pagamento(2).CondizioniPagamento, TFTE_CondizioniPagamento::TP01);
             EXPECT_EQ(d.Pagamento(2).Beneficiario, "Tizio");
         }},
    };
    // A fatal failure in the loop leaves the whole test, so the rows after it are not run; a plain
    // EXPECT failure lets them go on.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        TFTE_Documento d;
        // These three values are set before reading to tell apart what the reading clears from
        // what it leaves. CausaleAggiuntiva is emptied, while the other two must survive.
        d.CausaleAggiuntiva = "prima della lettura";
        d.AnomaliaPagamento = true;
        d.CodiceIVACassa = 5;
        const QString file = scrivi(fattura(c.valori));
        ASSERT_FALSE(file.isEmpty());
        ASSERT_NO_THROW(d.CaricaXML(file));
        // Fields the file does not carry keep their values.
        EXPECT_TRUE(d.AnomaliaPagamento);
        EXPECT_EQ(d.CodiceIVACassa, 5);
        // Makes sure there is a first line, since the checks of the rows use Righe()[0] without
        // looking.
        ASSERT_EQ(d.NumeroRighe(), 1);
        // The file gives a VAT rate but no code of the program, so the line keeps the -1 that
        // means none.
        EXPECT_EQ(d.Righe()[0].CodiceIVA, -1);
        ASSERT_EQ(d.NumeroRiepiloghiIVA(), 1);
        EXPECT_DOUBLE_EQ(d.RiepilogoIVA(0).Imposta, 7.92);
        c.verifica(d);
    }
}

TEST_F(LetturaFTE, AnUnreadableFileRaisesAndLeavesTheDocument)
{
    TFTE_Documento d;
    d.Numero = "invariato";
    // Two ways of failing: a path that does not exist, and a directory, which exists but cannot be
    // read as a file.
    for (const QString& file : {cartella.filePath("manca.xml"), cartella.path()}) {
        SCOPED_TRACE(file.toStdString());
        try {
            d.CaricaXML(file);
            FAIL() << "no error";
        } catch (const ErroreIO& e) {
            EXPECT_TRUE(e.text().startsWith("Impossibile caricare il file:\r")) << e.text().toStdString();
            // Something has to follow the fixed opening, so that the user learns more than that
            // the loading failed.
            EXPECT_GT(e.text().length(), QString("Impossibile caricare il file:\r").length());
        }
        // The old number shows that the document is not cleared before the file has been opened.
        EXPECT_EQ(d.Numero, "invariato");
    }
}

TEST_F(LetturaFTE, AFileThatIsNotXmlRaisesTheParserError)
{
    TFTE_Documento d;
    d.Numero = "invariato";
    // Three kinds of bad content: plain text, tags closed in the wrong order, and an empty file.
    // Here the file can be opened, so the error is the parser's ErroreFTE and not the ErroreIO of
    // the test above.
    for (const QByteArray& contenuto : {QByteArray("questo non è XML"),
                                        QByteArray("<?xml version=\"1.0\"?>\n<a>\n<b></a>"), QByteArray()}) {
        SCOPED_TRACE(contenuto.toStdString());
        try {
            d.CaricaXML(scrivi(contenuto));
            FAIL() << "no error";
        } catch (const ErroreFTE& e) {
            // A line number is expected even for the empty file, which has no line to point at.
            EXPECT_TRUE(e.text().startsWith("Errore XML alla riga ")) << e.text().toStdString();
        }
        EXPECT_EQ(d.Numero, "invariato");
        // No lines either: a partly read file must not leave anything behind in the document.
        EXPECT_EQ(d.NumeroRighe(), 0);
    }
}

// A file nested far deeper than any invoice is refused by the depth check,
// before a tree is built; a shallow file that is not an invoice is read.
TEST_F(LetturaFTE, AFileNestedBeyondTheSchemaIsRefusedBeforeItIsBuilt)
{
    TFTE_Documento d;
    d.Numero = "invariato";
    // Far above the limit of 64 named in the message, and deep enough that code calling itself
    // once per level would need 80000 nested calls.
    const int livelli = 80000;
    QByteArray profondo = "<?xml version=\"1.0\"?>\n";
    // Each level takes 7 bytes, 3 to open and 4 to close, and the 64 extra bytes leave room for
    // the declaration. The buffer is about 560 KB and is allocated once.
    profondo.reserve(livelli * 7 + 64);
    for (int i = 0; i < livelli; ++i) profondo += "<a>";
    for (int i = 0; i < livelli; ++i) profondo += "</a>";
    try {
        d.CaricaXML(scrivi(profondo));
        FAIL() << "no error";
    } catch (const ErroreFTE& e) {
        EXPECT_TRUE(e.text().contains("elementi annidati oltre 64 livelli")) << e.text().toStdString();
    }
    EXPECT_EQ(d.Numero, "invariato");
    // Sixty levels stay under the limit. The elements are unknown to the reader, yet reading must
    // end without an error, so depth alone is what refuses the first file.
    QByteArray sessanta = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < 60; ++i) sessanta += "<a>";
    for (int i = 0; i < 60; ++i) sessanta += "</a>";
    EXPECT_NO_THROW(d.CaricaXML(scrivi(sessanta)));
}

// A file of two invoices under one header: both are read, and a caller that
// takes one is told how many there are and which it got.
TEST_F(LetturaFTE, AFileOfTwoBodiesReadsBoth)
{
    QByteArray contenuto = LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml");
    // The leading spaces are part of the search, so that the copy starts at the beginning of a
    // line.
    const qsizetype inizio = contenuto.indexOf("   <FatturaElettronicaBody>");
    const QByteArray fine("</FatturaElettronicaBody>\n");
    // Includes the line break after the closing tag, so the copy is inserted as whole lines right
    // after the first body.
    const qsizetype dopo = contenuto.indexOf(fine) + fine.size();
    // indexOf gives -1 when the golden file is laid out differently; the test stops instead of
    // copying the wrong piece.
    ASSERT_GT(inizio, 0);
    QByteArray secondo = contenuto.mid(inizio, dopo - inizio);
    // Done on the copy before it is inserted, so the two bodies differ only in their number.
    secondo.replace("<Numero>2024/15</Numero>", "<Numero>2024/16</Numero>");
    contenuto.insert(dopo, secondo);
    // The header is changed once and must show in both documents, because they share it.
    contenuto.replace("<ProgressivoInvio>42</ProgressivoInvio>", "<ProgressivoInvio>A0042</ProgressivoInvio>");
    const QString file = scrivi(contenuto);

    // One document per body, in file order, each with the data of the common header.
    const QList<TFTE_Documento> tutte = TFTE_Documento::CaricaXMLTutte(file);
    ASSERT_EQ(tutte.size(), 2);
    EXPECT_EQ(tutte[0].Numero, "2024/15");
    EXPECT_EQ(tutte[1].Numero, "2024/16");
    for (const TFTE_Documento& d : tutte) {
        EXPECT_EQ(d.Cedente.Denominazione, "Rossi & Figli S.r.l.");
        EXPECT_EQ(d.NumeroRighe(), 4);
        EXPECT_EQ(d.CorpiFile, 2);
        EXPECT_EQ(d.ProgressivoInvioTesto, "A0042");   // not a number: kept as text
    }
    // Bodies are counted from 1, unlike lines and payments, whose indexes start at 0.
    EXPECT_EQ(tutte[1].CorpoLetto, 2);

    TFTE_Documento uno;
    // Without a body number the first one is read, and the notice tells the user that there is
    // another.
    uno.CaricaXML(file);
    EXPECT_EQ(uno.Numero, "2024/15");
    EXPECT_EQ(uno.AvvisoCorpiXML(), QString::fromUtf8("Il file contiene 2 fatture: è stata letta la fattura 1"));
    // Reading again into the same document replaces what the first reading left in it.
    uno.CaricaXML(file, 2);
    EXPECT_EQ(uno.Numero, "2024/16");
    try {
        uno.CaricaXML(file, 3);
        FAIL() << "no error for a third body";
    } catch (const ErroreFTE& e) {
        EXPECT_EQ(e.text(), "Il file contiene 2 fatture: la fattura 3 non esiste");
    }
    // The refused third body leaves the second one, from the previous reading, in place.
    EXPECT_EQ(uno.Numero, "2024/16");

    TFTE_Documento solo;
    solo.CaricaXML(CartellaDatiProva() + "fattura-ordinaria.xml");
    EXPECT_EQ(solo.CorpiFile, 1);
    // A file with a single invoice gives no notice, so a caller can show the text whenever it is
    // not empty.
    EXPECT_TRUE(solo.AvvisoCorpiXML().isEmpty());
    // The text is kept for a plain number too, so it can be read without first checking which kind
    // it is.
    EXPECT_EQ(solo.ProgressivoInvioTesto, "42");
}

// A DER element of that tag around its content (definite length).
QByteArray der(unsigned char tag, const QByteArray& contenuto)
{
    QByteArray r(1, char(tag));
    const qsizetype n = contenuto.size();
    // Below 128 the length is one byte. Above that, the first byte tells how many length bytes
    // follow: 300 bytes of content give 82 01 2C.
    if (n < 0x80) r += char(n);
    else if (n < 0x10000) r += QByteArray::fromHex("82") + char(n >> 8) + char(n & 0xFF);
    else r += QByteArray::fromHex("83") + char(n >> 16) + char((n >> 8) & 0xFF) + char(n & 0xFF);
    return r + contenuto;
}

// A signed envelope of the file as the signing programs make it: the
// content in one OCTET STRING (DER), or in pieces of 1000 bytes inside
// elements of indefinite length (BER); no signer, which the reader ignores.
QByteArray busta(const QByteArray& xml, bool aPezzi)
{
    // The two identifiers mark different levels: oidDati stands beside the content inside,
    // oidFirmati labels the envelope as a whole.
    const QByteArray oidDati = der(0x06, QByteArray::fromHex("2a864886f70d010701"));
    const QByteArray oidFirmati = der(0x06, QByteArray::fromHex("2a864886f70d010702"));
    QByteArray contenuto;
    if (aPezzi) {
        QByteArray pezzi;
        // The last piece may be shorter; mid stops at the end of the data.
        for (qsizetype i = 0; i < xml.size(); i += 1000) pezzi += der(0x04, xml.mid(i, 1000));
        // The two opening bytes pairs start one element inside the other, both without a stated
        // length. The four zero bytes are two end marks, the first closing the inner element and
        // the second the outer one.
        contenuto = QByteArray::fromHex("a080") + QByteArray::fromHex("2480") + pezzi + QByteArray(4, '\0');
    } else {
        contenuto = der(0xA0, der(0x04, xml));
    }
    // From here outwards the lengths are definite again in both forms. In the form with pieces the
    // count includes the end marks, so these must already be in place.
    const QByteArray incapsulato = der(0x30, oidDati + contenuto);
    // The order is fixed by the signed-data structure: version, digest algorithms, content,
    // signers. Both sets are present but empty, because leaving one out would shift the elements
    // after it.
    const QByteArray firmati = der(0x30, der(0x02, QByteArray(1, '\1')) + der(0x31, QByteArray()) + incapsulato + der(0x31, QByteArray()));
    return der(0x30, oidFirmati + der(0xA0, firmati));
}

// The base64 text in lines of `larghezza` characters, each ended by `fine`
// (as encoders and mail write it).
QByteArray aRighe(const QByteArray& base64, int larghezza, const QByteArray& fine)
{
    QByteArray r;
    // The last line may be shorter but gets its ending as well. The width must be positive, or the
    // loop would not advance.
    for (qsizetype i = 0; i < base64.size(); i += larghezza) r += base64.mid(i, larghezza) + fine;
    return r;
}

// A signed file is read through its envelope, binary or in base64, in one
// piece or in pieces; one whose content cannot be taken out says it is
// signed. A file above the size given is refused before it is read.
TEST_F(LetturaFTE, SignedEnvelopesAndTheSizeLimit)
{
    const QByteArray xml = LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml");
    // Above 2000 bytes the form in pieces has at least three of them, and the envelope cut at 500
    // bytes further down surely ends inside the content.
    ASSERT_GT(xml.size(), 2000);
    // Unlike scrivi it takes the file name, because the name is part of what is tested. It uses
    // EXPECT because ASSERT returns without a value, which a function returning a path cannot do.
    auto salva = [&](const QString& nome, const QByteArray& b) {
        const QString p = cartella.filePath(nome);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return p;
    };
    // Covers both encodings, binary and base64, and the base64 both unbroken and in lines with
    // either ending. The last two names do not end in .p7m, so the envelope has to be recognised
    // from the content. std::pair is spelled once to give the list its element type.
    for (const auto& [nome, contenuto] : {std::pair{"der.xml.p7m", busta(xml, false)},
                                          {"ber.xml.p7m", busta(xml, true)},
                                          {"base64.xml.p7m", busta(xml, false).toBase64()},
                                          {"righe64.xml.p7m", aRighe(busta(xml, false).toBase64(), 64, "\n")},
                                          {"righe76.xml.p7m", aRighe(busta(xml, true).toBase64(), 76, "\r\n")},
                                          {"righe64senzanome.txt", aRighe(busta(xml, false).toBase64(), 64, "\r\n")},
                                          {"senzanome.bin", busta(xml, true)}}) {
        SCOPED_TRACE(nome);
        TFTE_Documento d;
        ASSERT_NO_THROW(d.CaricaXML(salva(QLatin1String(nome), contenuto)));
        EXPECT_EQ(d.Numero, "2024/15");
        EXPECT_EQ(d.NumeroRighe(), 4);
    }
    // The first is a real envelope cut short. The second has nothing of an envelope in it, so the
    // message can only come from the .p7m name.
    for (const QByteArray& rotta : {busta(xml, false).left(500), QByteArray("non una busta")}) {
        TFTE_Documento d;
        try {
            d.CaricaXML(salva(QStringLiteral("rotta.xml.p7m"), rotta));
            // Unlike FAIL this does not leave the test, so the second broken file is tried even
            // when the first one is read.
            ADD_FAILURE() << "read";
        } catch (const ErroreFTE& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Il file è una busta firmata (.p7m)"))) << e.text().toStdString();
        }
    }
    const QString file = salva(QStringLiteral("grande.xml"), xml);
    TFTE_Documento d;
    // The limit is inclusive: a file of exactly that size is read, and with a limit one byte lower
    // the same file is refused.
    EXPECT_NO_THROW(d.CaricaXML(file, 1, xml.size()));
    try {
        d.CaricaXML(file, 1, xml.size() - 1);
        ADD_FAILURE() << "read";
    } catch (const ErroreFTE& e) {
        // The message names the file and its size, so the user can tell which one was refused.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Il file \"%1\" misura ").arg(file))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("supera la dimensione massima"))) << e.text().toStdString();
    }
    // 20,971,520 bytes. The attachment test below writes a little over 16,777,216 bytes and so
    // stays under it.
    EXPECT_EQ(TFTE_Documento::DimensioneMassimaFTE, 20 * 1024 * 1024);
}

// Attachments are left out of the tree: a file whose attachment is far
// larger than its data reads the same data, and the reading takes about
// the file's size in memory, not many times it (a tree of the whole file
// takes some twenty).
TEST_F(LetturaFTE, TheAttachmentsAreNotReadIntoTheTree)
{
    constexpr long kAllegato = 16 * 1024 * 1024;
    QByteArray xml = LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml");
    // The last closing tag is searched for, so that the attachment becomes the final element of
    // the body, after the data that the reader needs.
    const qsizetype fine = xml.lastIndexOf("</FatturaElettronicaBody>");
    ASSERT_GT(fine, 0);
    xml.insert(fine, "<Allegati><NomeAttachment>a.pdf</NomeAttachment><Attachment>" + QByteArray(kAllegato, 'A') +
                         "</Attachment></Allegati>");
    const QString file = scrivi(xml);
    // The test's own copy is released before measuring, so that it does not sit in memory beside
    // what the reader allocates.
    xml.clear();
    xml.squeeze();
    struct rusage prima {};
    // ru_maxrss is the highest use so far and does not go down again. The value taken here already
    // covers the building of the file, and the difference is what the reading adds above that
    // peak.
    getrusage(RUSAGE_SELF, &prima);
    TFTE_Documento d;
    ASSERT_NO_THROW(d.CaricaXML(file));
    struct rusage dopo {};
    getrusage(RUSAGE_SELF, &dopo);
    EXPECT_EQ(d.Numero, "2024/15");
    EXPECT_EQ(d.NumeroRighe(), 4);
    // The peak grew by less than four times the file (ru_maxrss in KB).
    // Under AddressSanitizer freed memory stays quarantined and every block
    // carries its red zones, so the peak says nothing of the reader there.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT((dopo.ru_maxrss - prima.ru_maxrss) * 1024, 4 * kAllegato) << dopo.ru_maxrss - prima.ru_maxrss << " KB";
#endif
}

// The golden ordinary invoice read back gives what was written, in every
// field the reader reads.
TEST_F(LetturaFTE, TheGoldenOrdinaryInvoiceReadsBack)
{
    // The expected document is built in memory and not read from a file. Where a check below uses
    // a literal instead of a field of it, the value is either fixed by the format or changed by
    // writing and reading.
    TFTE_Documento atteso;
    DocumentoOrdinarioProva(atteso);
    TFTE_Documento d;
    d.CaricaXML(CartellaDatiProva() + "fattura-ordinaria.xml");

    EXPECT_EQ(d.Trasmittente.IdPaese, atteso.Trasmittente.IdPaese);
    EXPECT_EQ(d.Trasmittente.IdCodice, atteso.Trasmittente.IdCodice);
    EXPECT_EQ(d.ProgressivoInvio, atteso.ProgressivoInvio);
    EXPECT_EQ(d.FormatoTrasmissione, "FPR12");
    EXPECT_EQ(d.Cessionario.CodiceDestinatario, "0000000");   // written for the PEC
    EXPECT_EQ(d.Cessionario.PECDestinatario, atteso.Cessionario.PECDestinatario);

    const TFTE_Cedente& c = d.Cedente;
    EXPECT_EQ(c.Nazione, "IT");
    EXPECT_EQ(c.IdCodice, atteso.Cedente.IdCodice);
    EXPECT_EQ(c.CodiceFiscale, atteso.Cedente.CodiceFiscale);
    EXPECT_EQ(c.Denominazione, "Rossi & Figli S.r.l.");
    EXPECT_EQ(c.RegimeFiscale, TFTE_RegimeFiscale::RF01);
    EXPECT_EQ(c.Indirizzo, atteso.Cedente.Indirizzo);
    EXPECT_EQ(c.NumeroCivico, atteso.Cedente.NumeroCivico);
    EXPECT_EQ(c.CAP, atteso.Cedente.CAP);
    EXPECT_EQ(c.Comune, atteso.Cedente.Comune);
    EXPECT_EQ(c.Provincia, "MI");
    EXPECT_FALSE(d.ConRappresentante);

    const TFTE_Cessionario& b = d.Cessionario;
    // This buyer is identified by tax code and by first and last name; the VAT number and the
    // company name must come back empty, not filled from another field.
    EXPECT_TRUE(b.IdCodice.isEmpty());
    EXPECT_EQ(b.CodiceFiscale, atteso.Cessionario.CodiceFiscale);
    EXPECT_TRUE(b.Denominazione.isEmpty());
    EXPECT_EQ(b.Nome, "Mario");
    EXPECT_EQ(b.Cognome, "D'Angelo");   // the stored acute accent is an apostrophe in the file
    EXPECT_EQ(b.Indirizzo, atteso.Cessionario.Indirizzo);
    EXPECT_EQ(b.NumeroCivico, atteso.Cessionario.NumeroCivico);
    EXPECT_EQ(b.CAP, atteso.Cessionario.CAP);
    EXPECT_EQ(b.Comune, atteso.Cessionario.Comune);
    EXPECT_EQ(b.Provincia, atteso.Cessionario.Provincia);
    EXPECT_EQ(b.Nazione, "IT");

    EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::TD01);
    EXPECT_EQ(d.Divisa, "EUR");
    EXPECT_EQ(d.Data, atteso.Data);
    EXPECT_EQ(d.Numero, atteso.Numero);
    EXPECT_EQ(d.TipoRitenuta, atteso.TipoRitenuta);
    EXPECT_DOUBLE_EQ(d.ImportoRitenuta, atteso.ImportoRitenuta);
    EXPECT_DOUBLE_EQ(d.AliquotaRitenuta, atteso.AliquotaRitenuta);
    EXPECT_EQ(d.CausalePagamento, atteso.CausalePagamento);
    EXPECT_EQ(d.BolloVirtuale, atteso.BolloVirtuale);
    EXPECT_DOUBLE_EQ(d.ImportoBollo, atteso.ImportoBollo);
    EXPECT_DOUBLE_EQ(d.ImportoTotaleDocumento, atteso.ImportoTotaleDocumento);
    // The reading leaves 0 in the fields for which this invoice carries nothing, here the rounding
    // and below the document discount.
    EXPECT_DOUBLE_EQ(d.Arrotondamento, 0);
    EXPECT_EQ(d.Causale, atteso.Causale);
    // The additional reason is not read back into its field; the test that writes the file again
    // has to set it by hand.
    EXPECT_TRUE(d.CausaleAggiuntiva.isEmpty());
    EXPECT_EQ(d.TipoCassa, TFTE_TipoCassa::Nessuno);
    EXPECT_DOUBLE_EQ(d.ScontoMaggiorazione, 0);

    // Both lists are indexed together below, so their lengths must agree first.
    ASSERT_EQ(d.NumeroRighe(), atteso.NumeroRighe());
    for (int i = 0; i < d.NumeroRighe(); ++i) {
        SCOPED_TRACE(i);
        const TFTE_Riga& r = d.Righe()[i];
        const TFTE_Riga& a = atteso.Righe()[i];
        EXPECT_EQ(r.NumeroLinea, a.NumeroLinea);
        // The code type appears only with a code: a line without one gets an empty type and not
        // CODART.
        EXPECT_EQ(r.CodiceTipo, a.CodiceValore.isEmpty() ? QString() : QStringLiteral("CODART"));
        EXPECT_EQ(r.CodiceValore, a.CodiceValore);
        // "è" read back as written, "€" as the "EUR" the file holds.
        EXPECT_EQ(r.Descrizione, QString(a.Descrizione).replace(QChar(0x20AC), QStringLiteral("EUR")));
        EXPECT_DOUBLE_EQ(r.Quantita, a.Quantita);
        EXPECT_EQ(r.UnitaMisura, a.UnitaMisura);
        EXPECT_DOUBLE_EQ(r.PrezzoUnitario, a.PrezzoUnitario);
        EXPECT_DOUBLE_EQ(r.Sconto1, a.Sconto1);
        EXPECT_DOUBLE_EQ(r.Sconto2, a.Sconto2);
        EXPECT_DOUBLE_EQ(r.Sconto3, a.Sconto3);
        EXPECT_DOUBLE_EQ(r.PrezzoTotale, a.PrezzoTotale);
        EXPECT_DOUBLE_EQ(r.AliquotaIVA, a.AliquotaIVA);
        EXPECT_EQ(r.Natura, a.Natura);
        EXPECT_EQ(r.IdOrdineAcquisto, a.IdOrdineAcquisto);
        EXPECT_EQ(r.DataOrdineAcquisto, a.DataOrdineAcquisto);
        EXPECT_EQ(r.CodiceCIG, a.CodiceCIG);
        EXPECT_EQ(r.NumeroDDT, a.NumeroDDT);
        EXPECT_EQ(r.DataDDT, a.DataDDT);
        // The two line flags are not restored by reading, even where the written line had them.
        EXPECT_FALSE(r.Descrittiva);
        EXPECT_FALSE(r.RigaEnasarco);
        EXPECT_EQ(r.CodiceIVA, -1);
    }
    ASSERT_EQ(d.RifOrdiniAcquisto().size(), 1);
    // Compares the line numbers gathered in reading with those the document filed itself while it
    // was being filled.
    EXPECT_EQ(d.RifOrdiniAcquisto()[0].NumeriLinea, atteso.RifOrdiniAcquisto()[0].NumeriLinea);
    ASSERT_EQ(d.RifDDT().size(), 1);
    EXPECT_EQ(d.RifDDT()[0].IdDocumento, "DDT 7");

    ASSERT_EQ(d.NumeroRiepiloghiIVA(), atteso.NumeroRiepiloghiIVA());
    for (int i = 0; i < d.NumeroRiepiloghiIVA(); ++i) {
        const TFTE_RiepilogoIVA r = d.RiepilogoIVA(i), a = atteso.RiepilogoIVA(i);
        EXPECT_DOUBLE_EQ(r.AliquotaIVA, a.AliquotaIVA);
        EXPECT_EQ(r.Natura, a.Natura);
        EXPECT_DOUBLE_EQ(r.ImponibileImporto, a.ImponibileImporto);
        EXPECT_DOUBLE_EQ(r.Imposta, a.Imposta);
        EXPECT_EQ(r.EsigibilitaIVA, a.EsigibilitaIVA);
        EXPECT_EQ(r.RiferimentoNormativo, a.RiferimentoNormativo);
    }

    // The instalments come back grouped by condition, as the file holds them.
    ASSERT_EQ(d.NumeroPagamenti(), 3);
    // Maps the position in the file to that in the expected document: the second payment read is
    // the third one there, and the third is the second.
    const int ordine[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TFTE_RiepilogoPagamenti p = d.Pagamento(i), a = atteso.Pagamento(ordine[i]);
        EXPECT_EQ(p.CondizioniPagamento, a.CondizioniPagamento);
        EXPECT_EQ(p.Beneficiario, a.Beneficiario);
        EXPECT_EQ(p.ModalitaPagamento, a.ModalitaPagamento);
        EXPECT_DOUBLE_EQ(p.ImportoPagamento, a.ImportoPagamento);
        EXPECT_EQ(p.DataScadenzaPagamento, a.DataScadenzaPagamento);
        EXPECT_EQ(p.IBAN, a.IBAN);
        EXPECT_EQ(p.ABI, a.ABI);
        EXPECT_EQ(p.CAB, a.CAB);
        EXPECT_EQ(p.BIC, a.BIC);
    }
}

// A document written and read again writes the same file: what the reader
// takes is what the writer gives.
TEST_F(LetturaFTE, AReadInvoiceWritesTheSameFileAgain)
{
    // Fixes the current day for the writing, so that the result cannot depend on when the test is
    // run.
    ImpostaDataOdierna(OggiProva());
    TFTE_Documento d;
    d.CaricaXML(CartellaDatiProva() + "fattura-ordinaria.xml");
    // What the file carries only as line qualifiers.
    d.Riga(1).Descrittiva = true;
    // Reading leaves this flag false, so it is set again on the line at index 2 before writing.
    d.Riga(2).RigaEnasarco = true;
    // The golden invoice has no fund block for the reader to take the ENASARCO amount and rate
    // from, so both are given here.
    d.ImportoEnasarco = 8.5;
    d.AliquotaEnasarco = 8.5;
    d.CausaleAggiuntiva = "Rif. ordine 5";
    // The list is changed as a separate copy and then handed back through ImpostaPagamenti. The
    // bank name, which the reader leaves out, is restored on the MP05 payments alone; the other
    // payments stay as read.
    QList<TFTE_RiepilogoPagamenti> pagamenti = d.Pagamenti();
    for (TFTE_RiepilogoPagamenti& p : pagamenti)
        if (p.ModalitaPagamento == TFTE_ModalitaPagamento::MP05) p.IstitutoFinanziario = "Banca Popolare";
    d.ImpostaPagamenti(pagamenti);
    const QString file = cartella.filePath("di-nuovo.xml");
    ASSERT_TRUE(d.SalvaXMLOrdinaria(file));
    // The fixed day reaches beyond this document, so it is replaced by a null date as soon as the
    // file is written.
    ImpostaDataOdierna(QDate());
    // The comparison covers the whole text, including spacing and the order of elements. As
    // std::string a difference is printed in readable form.
    EXPECT_EQ(LeggiFileProva(file).toStdString(),
              LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml").toStdString());
}

} // namespace
