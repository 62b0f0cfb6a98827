// The writers of the electronic invoice: the two golden files compared byte
// for byte, one table of changes to the ordinary invoice with what each must
// give in the file, the form of every written file, and the failures.
#include "ConformitaFTE.h"
#include "DocumentiProvaFTE.h"

#include "einvoicing/model/DocumentoFTE.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/Orologio.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <functional>

namespace {

// Fixture of the writer tests. googletest builds a new object for each test, so each has its own
// empty folder and starts from the same fixed day; a file left by one test can't be read by
// another.
class ScritturaFTE : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here leaves SetUp, and googletest then skips the body of the test but
        // still calls TearDown. No test therefore writes to a folder that could not be made.
        ASSERT_TRUE(cartella.isValid());
        ImpostaDataOdierna(OggiProva());
    }
    // The day set by SetUp is shared state outside the fixture, so a null date is put in its place
    // after each test; otherwise the sample day would stay set for whatever runs next in the same
    // process.
    void TearDown() override { ImpostaDataOdierna(QDate()); }

    // filePath only joins the names: it neither creates the file nor looks for its folder.
    // FileErrors counts on this when it asks for a path inside a folder that isn't there.
    QString percorso(const QString& nome) const { return cartella.filePath(nome); }

    // The folder and all it holds are deleted when the fixture is destroyed, so the tests don't
    // remove their files themselves.
    QTemporaryDir cartella;
};

// Counts how often a piece occurs, where contains() would only tell that it does. With an opening
// tag as the piece, brackets included, the result is the number of such elements, as the closing
// tag has a slash and doesn't match.
int conta(const QString& testo, const QString& pezzo) { return int(testo.count(pezzo)); }

// The file is well-formed, keeps the schema's rules of its format (the
// ordinary file is plain ASCII, the other one simplified), and every number
// has a point with two decimals (amounts, rates) or two to six (quantities,
// prices).
void verificaForma(const QByteArray& contenuto, bool soloAscii)
{
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // as less than 128. ASSERT leaves the function at the first such byte instead of reporting
    // each one. It leaves this function only, so the calling test goes on after a failure here.
    if (soloAscii)
        for (char c : contenuto) ASSERT_LT(static_cast<unsigned char>(c), 128u) << "a byte that is not ASCII";
    QDomDocument xml;
    QString errore;
    // Must come before the rules below: they read the parsed tree, and on a file that doesn't
    // parse they would find no elements to judge. The parser's own message goes into the failure.
    ASSERT_TRUE(xml.setContent(contenuto, true, &errore)) << errore.toStdString();
    // One flag carries the format through the whole function: soloAscii stands for the ordinary
    // file, and its negation is the "simplified" argument of both conformance checks.
    conformita_fte::VerificaConformita(xml, !soloAscii);

    // Exactly two decimals with a point: "10.00" and "-10.00" pass, while "10", "10.0", "10,00"
    // and ".50" don't. The anchors make the whole text count, not a part of it.
    const QRegularExpression dueDecimali(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    // At least two decimals and at most six: "1.50" and "19.333333" pass, "1.5" and "19.3333333"
    // don't.
    const QRegularExpression finoASei(QStringLiteral("^-?[0-9]+\\.[0-9]{2,6}$"));
    // Tags that a document doesn't have give an empty node list and are passed over, so one list
    // serves both formats. A new amount or rate element has to be added here, or its form goes
    // unchecked.
    const QStringList importi = {"ImportoRitenuta", "AliquotaRitenuta", "ImportoBollo", "AlCassa",
                                 "ImportoContributoCassa", "ImponibileCassa", "AliquotaIVA", "Percentuale",
                                 "Importo", "ImportoTotaleDocumento", "Arrotondamento", "SpeseAccessorie",
                                 "ImponibileImporto", "Imposta", "ImportoPagamento", "Aliquota"};
    const QStringList prezzi = {"Quantita", "PrezzoUnitario", "PrezzoTotale", "RiferimentoNumero"};
    // Counts the numbers looked at. Without it a file with none of the listed tags, or a wrong
    // name in the lists, would pass because the loops had nothing to test.
    int numeri = 0;
    for (const QString& nome : importi + prezzi) {
        // The search goes through the whole tree whatever the depth, so a name used in several
        // blocks, such as Importo, is checked in each of them.
        const QDomNodeList elementi = xml.elementsByTagName(nome);
        for (int i = 0; i < elementi.count(); ++i) {
            const QString v = elementi.at(i).toElement().text();
            // Membership of the second list chooses the pattern. A name put in both lists would be
            // held to the wider one, even on its turn as an amount.
            const bool ok = (prezzi.contains(nome) ? finoASei : dueDecimali).match(v).hasMatch();
            // EXPECT rather than ASSERT, so that one run reports every malformed number with its
            // tag.
            EXPECT_TRUE(ok) << nome.toStdString() << " = " << v.toStdString();
            ++numeri;
        }
    }
    EXPECT_GT(numeri, 0);

    // And the published schemas of its format take it.
    QTemporaryFile file;
    // The file has to be opened first: QTemporaryFile has a real name only after open(), and that
    // name is what the schema check is given.
    ASSERT_TRUE(file.open());
    file.write(contenuto);
    // The check below reads the file by name while this object still holds it open; bytes left in
    // the write buffer would be missing from what it reads. The file is deleted when the function
    // returns.
    file.flush();
    conformita_fte::VerificaSchemiUfficiali(file.fileName(), !soloAscii);
}

// Checks the document first and saves it afterwards, so that a sample refused by the checks shows
// their messages and not just a false from SalvaXML. A deliberate change to the writer's output
// needs the reference file changed too; three tests compare against this one.
TEST_F(ScritturaFTE, OrdinaryInvoiceMatchesTheGoldenFileByteForByte)
{
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    QStringList errori;
    ASSERT_TRUE(d.VerificaErrori(errori)) << errori.join("\n").toStdString();
    ASSERT_TRUE(d.SalvaXML(percorso("o.xml")));
    const QByteArray scritto = LeggiFileProva(percorso("o.xml"));
    const QByteArray atteso = LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml");
    // An empty reference would make an empty output look right, so it is stopped before the
    // comparison.
    ASSERT_FALSE(atteso.isEmpty());
    // Compared as std::string because googletest then prints the two texts and their differing
    // lines in readable form.
    EXPECT_EQ(scritto.toStdString(), atteso.toStdString());
    // Lines end with a line feed alone. This is checked apart from the comparison, so carriage
    // returns present in both files would still fail.
    EXPECT_FALSE(scritto.contains('\r'));
    verificaForma(scritto, true);
}

// The same SalvaXML call as for the ordinary invoice: the content of the document decides which
// format is written. The form check gets false here, which lets through bytes beyond ASCII and
// applies the simplified rules.
TEST_F(ScritturaFTE, SimplifiedInvoiceMatchesTheGoldenFileByteForByte)
{
    TFTE_Documento d;
    DocumentoSemplificatoProva(d);
    ASSERT_TRUE(d.SalvaXML(percorso("s.xml")));
    const QByteArray scritto = LeggiFileProva(percorso("s.xml"));
    const QByteArray atteso = LeggiFileProva(CartellaDatiProva() + "fattura-semplificata.xml");
    ASSERT_FALSE(atteso.isEmpty());
    EXPECT_EQ(scritto.toStdString(), atteso.toStdString());
    verificaForma(scritto, false);
}

// One row of the table: a change to the ordinary sample and what the file must then hold or not
// hold. The pieces are searched in the raw text, so references such as &#38; appear as they are in
// the file, not as the character they stand for.
struct Caso {
    const char* nome;
    // Gets the sample already filled in, so a row sets only what differs. An empty body is a row
    // about the sample as it is.
    std::function<void(TFTE_Documento&)> modifica;
    QStringList presenti;   // pieces of the file, indentation included where it matters
    // Searched in the whole file, not just in the block that the row changes: "-5.00" here means
    // that no element anywhere has it.
    QStringList assenti;
};

// Each row goes to the ordinary writer directly. Pieces that run over several tags, with line
// feeds and indentation, fix the order and nesting of the elements as well as their values; a
// change of indentation alone breaks them.
TEST_F(ScritturaFTE, OrdinaryInvoiceRules)
{
    // The sample has this PEC and no recipient code, as the row with an empty change shows. Rows
    // about a missing PEC must therefore clear it.
    const QString pec = QStringLiteral("<PECDestinatario>mario.bianchi@pec.it</PECDestinatario>");
    const QList<Caso> casi = {
        {"code 0000000 with a PEC gives both",
         [](TFTE_Documento& d) { d.Cessionario.CodiceDestinatario = "0000000"; },
         {"<CodiceDestinatario>0000000</CodiceDestinatario>", pec}, {}},
        {"another code with a PEC gives the code only",
         [](TFTE_Documento& d) { d.Cessionario.CodiceDestinatario = "ABC1234"; },
         {"<CodiceDestinatario>ABC1234</CodiceDestinatario>"}, {"PECDestinatario"}},
        {"an empty code with a PEC gives 0000000 and the PEC", [](TFTE_Documento&) {},
         {"<CodiceDestinatario>0000000</CodiceDestinatario>", pec}, {}},
        {"neither code nor PEC abroad gives XXXXXXX",
         [](TFTE_Documento& d) {
             // Clearing the PEC leaves no address at all, and the country then decides: FR gives
             // XXXXXXX, while the next row clears the PEC only and gets 0000000.
             d.Cessionario.PECDestinatario.clear();
             d.Cessionario.Nazione = "FR";
         },
         {"<CodiceDestinatario>XXXXXXX</CodiceDestinatario>"}, {"PECDestinatario"}},
        {"neither code nor PEC in Italy gives 0000000",
         [](TFTE_Documento& d) { d.Cessionario.PECDestinatario.clear(); },
         {"<CodiceDestinatario>0000000</CodiceDestinatario>"}, {"PECDestinatario"}},
        {"a seller tax code of 11 digits gives Denominazione", [](TFTE_Documento&) {},
         {"<Denominazione>Rossi &#38; Figli S.r.l.</Denominazione>"}, {"<Nome>Luigi</Nome>"}},
        {"a seller tax code with letters gives Nome and Cognome",
         [](TFTE_Documento& d) {
             // Denominazione is left filled in on purpose of the test: its absence from the file
             // shows that the letters in the tax code decide the choice, not an empty company
             // name.
             d.Cedente.CodiceFiscale = "RSSLGU70A01F205Z";
             d.Cedente.Nome = "Luigi";
             d.Cedente.Cognome = "Rossi";
         },
         {"<CodiceFiscale>RSSLGU70A01F205Z</CodiceFiscale>\n         <Anagrafica>\n            <Nome>Luigi</Nome>\n"
          "            <Cognome>Rossi</Cognome>"},
         {"<Denominazione>Rossi &#38; Figli S.r.l.</Denominazione>"}},
        {"quantity 0 writes neither Quantita nor UnitaMisura",
         [](TFTE_Documento& d) { d.Riga(1).UnitaMisura = "NR"; },
         {"<NumeroLinea>2</NumeroLinea>\n         <Descrizione>Consegna al piano</Descrizione>\n"
          "         <PrezzoUnitario>0.00</PrezzoUnitario>"},
         {"<UnitaMisura>NR</UnitaMisura>"}},
        {"a total of 0 writes no ImportoTotaleDocumento",
         [](TFTE_Documento& d) { d.ImportoTotaleDocumento = 0; }, {}, {"ImportoTotaleDocumento"}},
        {"a document adjustment of -10 gives SC and 10.00",
         [](TFTE_Documento& d) { d.ScontoMaggiorazione = -10; },
         {"</DatiBollo>\n         <ScontoMaggiorazione>\n            <Tipo>SC</Tipo>\n"
          "            <Importo>10.00</Importo>\n         </ScontoMaggiorazione>\n         <ImportoTotaleDocumento>"},
         {}},
        {"a document adjustment of +10 gives MG",
         [](TFTE_Documento& d) { d.ScontoMaggiorazione = 10; },
         {"<ScontoMaggiorazione>\n            <Tipo>MG</Tipo>\n            <Importo>10.00</Importo>"}, {}},
        {"SenzaQualificaRigheDescr drops the descriptive line's AltriDatiGestionali",
         [](TFTE_Documento& d) { d.SenzaQualificaRigheDescr = true; }, {"CASSA-PREV"}, {"AswTRiga"}},
        {"a surcharge on a line is written MG with its absolute percentage",
         [](TFTE_Documento& d) { d.Riga(0).Sconto2 = -5; },
         {"<Tipo>SC</Tipo>\n            <Percentuale>10.00</Percentuale>",
          "<Tipo>MG</Tipo>\n            <Percentuale>5.00</Percentuale>"},
         {"-5.00"}},
        {"a letter of intent qualifies the line",
         [](TFTE_Documento& d) {
             // Lines are numbered from 0 here, so this is the fourth line of the document.
             // Protocol and date end up in one AltriDatiGestionali block, the date in the
             // year-month-day form.
             d.Riga(3).ProtocolloIntento = "24011012345678-000001";
             d.Riga(3).DataIntento = QDate(2024, 1, 10);
         },
         {"<AltriDatiGestionali>\n            <TipoDato>INTENTO</TipoDato>\n"
          "            <RiferimentoTesto>24011012345678-000001</RiferimentoTesto>\n"
          "            <RiferimentoData>2024-01-10</RiferimentoData>\n         </AltriDatiGestionali>"},
         {}},
        {"TD22 from earlier years qualifies the lines with a quantity",
         [](TFTE_Documento& d) {
             // The type and the regime are set together. The row wants the AnniPreced block in
             // addition to the AswTRiga one, so the new qualification must not take the place of
             // the descriptive line's.
             d.TipoDocumento = TFTE_TipoDocumento::TD22;
             d.RegimeTD22 = 2;
         },
         {"<TipoDocumento>TD22</TipoDocumento>", "AswTRiga",
          "<AltriDatiGestionali>\n            <TipoDato>AnniPreced</TipoDato>\n         </AltriDatiGestionali>"},
         {}},
        {"the fiscal representative has its DatiAnagrafici only",
         [](TFTE_Documento& d) {
             // The flag is set together with the data. The expected piece runs from the end of the
             // seller to the start of the buyer, so it fixes the position of the block and leaves
             // no room for anything besides DatiAnagrafici.
             d.ConRappresentante = true;
             d.Rappresentante.IdPaese = "IT";
             d.Rappresentante.IdCodice = "11122233344";
             d.Rappresentante.Denominazione = "Fisco Rappresentanze";
         },
         {"   </CedentePrestatore>\n   <RappresentanteFiscale>\n      <DatiAnagrafici>\n         <IdFiscaleIVA>\n"
          "            <IdPaese>IT</IdPaese>\n            <IdCodice>11122233344</IdCodice>\n         </IdFiscaleIVA>\n"
          "         <Anagrafica>\n            <Denominazione>Fisco Rappresentanze</Denominazione>\n"
          "         </Anagrafica>\n      </DatiAnagrafici>\n   </RappresentanteFiscale>\n   <CessionarioCommittente>"},
         {}},
        {"a pension fund writes its eight fields",
         [](TFTE_Documento& d) {
             // The figures agree with each other: 4% of 200 is 8, and the rate of 0 comes with a
             // Natura. The expected piece has Ritenuta before Natura, unlike the assignments here,
             // as the order in the file is the writer's and not that of the fields.
             d.TipoCassa = TFTE_TipoCassa::TC22;
             d.AlCassa = 4;
             d.ImportoContributoCassa = 8;
             d.ImponibileCassa = 200;
             d.AliquotaIVACassa = 0;
             d.NaturaCassa = TFTE_Natura::N4;
             d.RitenutaCassa = true;
             d.RiferimentoAmministrazioneCassa = "RIF-A";
         },
         {"</DatiBollo>\n         <DatiCassaPrevidenziale>\n            <TipoCassa>TC22</TipoCassa>\n"
          "            <AlCassa>4.00</AlCassa>\n            <ImportoContributoCassa>8.00</ImportoContributoCassa>\n"
          "            <ImponibileCassa>200.00</ImponibileCassa>\n            <AliquotaIVA>0.00</AliquotaIVA>\n"
          "            <Ritenuta>SI</Ritenuta>\n            <Natura>N4</Natura>\n"
          "            <RiferimentoAmministrazione>RIF-A</RiferimentoAmministrazione>\n"
          "         </DatiCassaPrevidenziale>"},
         {}},
        {"a linked invoice of the document is listed without line numbers",
         [](TFTE_Documento& d) {
             // Expected between the purchase order and DatiDDT. IdDocumento follows the opening
             // tag at once, which is how the row shows that no line number is written for a link
             // of the whole document.
             d.NumeroFatturaCollegata = "F/9";
             d.DataFatturaCollegata = QDate(2024, 2, 1);
         },
         {"</DatiOrdineAcquisto>\n      <DatiFattureCollegate>\n         <IdDocumento>F/9</IdDocumento>\n"
          "         <Data>2024-02-01</Data>\n      </DatiFattureCollegate>\n      <DatiDDT>"},
         {}},
        {"a reference counts as one character of the limit",
         [](TFTE_Documento& d) { d.Causale = QString(199, QLatin1Char('a')) + QString::fromUtf8("\u00E8"); },
         {"<Causale>" + QString(199, QLatin1Char('a')) + "&#232;</Causale>"}, {}},
        {"quantities and prices keep up to six decimals",
         [](TFTE_Documento& d) {
             // Two ends of the range: 1.5 is filled up to "1.50", the least of two decimals, and
             // 19.3333333, with seven, is written with six.
             d.Riga(3).Quantita = 1.5;
             d.Riga(3).PrezzoUnitario = 19.3333333;
         },
         {"<Quantita>1.50</Quantita>", "<PrezzoUnitario>19.333333</PrezzoUnitario>"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new document for each row; a change made by one row would otherwise still be there in
        // the next.
        TFTE_Documento d;
        DocumentoOrdinarioProva(d);
        c.modifica(d);
        // The rows reuse one name, so each save must replace the file of the row before.
        // AnExistingFileIsReplaced tests SalvaXML for that.
        const QString file = percorso("caso.xml");
        // A row that can't be saved ends the whole test, since the file could still be the
        // previous row's. The searches below only record their failures and let the other rows
        // run.
        ASSERT_TRUE(d.SalvaXMLOrdinaria(file));
        const QByteArray contenuto = LeggiFileProva(file);
        const QString testo = QString::fromUtf8(contenuto);
        for (const QString& p : c.presenti) EXPECT_TRUE(testo.contains(p)) << "missing: " << p.toStdString();
        for (const QString& a : c.assenti) EXPECT_FALSE(testo.contains(a)) << "present: " << a.toStdString();
        // Every row must also give a file that is valid as a whole, not just one with the right
        // pieces.
        verificaForma(contenuto, true);
    }
}

// Documents the exchange system would refuse: each fails the checks with its
// message and writes nothing, or is written as a file of the schema's rules.
TEST_F(ScritturaFTE, OnlyFilesTheSchemaAdmitsAreWritten)
{
    // The rows give values up to errore, or further when they expect a file; the defaults of the
    // last two members let a refused document leave the lists out.
    struct Documento {
        const char* nome;
        // Chooses three things together: the sample that is filled in, the check whose errors are
        // read, and the rules that the written file is held to.
        bool semplificato;
        std::function<void(TFTE_Documento&)> modifica;
        QString errore;          // the line of the checks; empty when written
        QStringList presenti = {};
        QStringList assenti = {};
    };
    const QList<Documento> casi = {
        {"stamp duty virtual", false, [](TFTE_Documento&) {}, {},
         {"<BolloVirtuale>SI</BolloVirtuale>\n            <ImportoBollo>2.00</ImportoBollo>"}},
        {"stamp duty not flagged virtual is still virtual", false,
         [](TFTE_Documento& d) { d.BolloVirtuale = false; }, {},
         {"<BolloVirtuale>SI</BolloVirtuale>\n            <ImportoBollo>2.00</ImportoBollo>"}},
        {"negative quantity", false, [](TFTE_Documento& d) { d.Riga(0).Quantita = -4; },
         QString::fromUtf8("Sezione Dettaglio linee: Quantità negativa alla riga 1")},
        {"linked invoice with its number only", false, [](TFTE_Documento& d) { d.NumeroFatturaCollegata = "F/9"; },
         "Sezione Dati Fatture collegate: Data fattura collegata mancante"},
        {"linked invoice with its date only", false,
         [](TFTE_Documento& d) { d.DataFatturaCollegata = QDate(2024, 1, 10); },
         "Sezione Dati Fatture collegate: Numero fattura collegata mancante"},
        {"linked invoice with number and date", false,
         [](TFTE_Documento& d) {
             // The two rows before set one of these fields each and are refused; with both, the
             // block is written. A link is thus all or nothing.
             d.NumeroFatturaCollegata = "F/9";
             d.DataFatturaCollegata = QDate(2024, 1, 10);
         },
         {},
         {"<DatiFattureCollegate>\n         <IdDocumento>F/9</IdDocumento>\n"
          "         <Data>2024-01-10</Data>\n      </DatiFattureCollegate>"}},
        // Tax codes the checks once let through and the schema refuses.
        {"buyer's tax code too short", false, [](TFTE_Documento& d) { d.Cessionario.CodiceFiscale = "CFDE1"; },
         "Sezione Cessionario/Committente: Codice fiscale \"CFDE1\" non valido (da 11 a 16 lettere maiuscole o cifre)"},
        {"buyer's tax code in small letters", false,
         [](TFTE_Documento& d) { d.Cessionario.CodiceFiscale = "bncmra80a01f205x"; },
         "Sezione Cessionario/Committente: Codice fiscale \"bncmra80a01f205x\" non valido (da 11 a 16 lettere "
         "maiuscole o cifre)"},
        {"seller's tax code of ten digits", false, [](TFTE_Documento& d) { d.Cedente.CodiceFiscale = "0123456789"; },
         "Sezione Cedente/Prestatore: Codice fiscale \"0123456789\" non valido (da 11 a 16 lettere maiuscole o cifre)"},
        {"seller without tax code", false, [](TFTE_Documento& d) { d.Cedente.CodiceFiscale.clear(); }, {}},
        // Forms the schema asks for and the checks once took for lengths only.
        {"buyer's postal code of four digits", false, [](TFTE_Documento& d) { d.Cessionario.CAP = "1010"; },
         "Sezione Cessionario/Committente: Cap \"1010\" non valido (5 cifre)"},
        {"seller's postal code with a letter", false, [](TFTE_Documento& d) { d.Cedente.CAP = "2010A"; },
         "Sezione Cedente/Prestatore: Cap \"2010A\" non valido (5 cifre)"},
        {"province with a digit", false, [](TFTE_Documento& d) { d.Cessionario.Provincia = "M1"; },
         "Sezione Cessionario/Committente: Provincia \"M1\" non valida (2 lettere)"},
        {"seller's province with a digit", false, [](TFTE_Documento& d) { d.Cedente.Provincia = "M1"; },
         "Sezione Cedente/Prestatore: Provincia \"M1\" non valida (2 lettere)"},
        {"recipient code with a dash", false, [](TFTE_Documento& d) { d.Cessionario.CodiceDestinatario = "AB-1234"; },
         "Sezione Dati trasmissione: Codice destinatario \"AB-1234\" non valido (6 o 7 lettere maiuscole o cifre)"},
        {"PEC address without domain", false, [](TFTE_Documento& d) { d.Cessionario.PECDestinatario = "mario@pec"; },
         "Sezione Dati trasmissione: PEC destinatario \"mario@pec\" non valido (indirizzo di posta elettronica)"},
        {"IBAN with blanks", false,
         [](TFTE_Documento& d) {
             // The list holds a copy of the first instalment, which is altered and then replaces
             // all the instalments of the document. With only that one left, the checks give a
             // single line, and it names this instalment by its amount and due date.
             QList<TFTE_RiepilogoPagamenti> p{d.Pagamento(0)};
             p[0].IBAN = "IT60 X054 2811 1010 0000 0123 456";
             d.ImpostaPagamenti(p);
         },
         "Sezione Dati pagamento: IBAN \"IT60 X054 2811 1010 0000 0123 456\" non valido (sigla del paese, 2 cifre di "
         "controllo e il conto, senza spazi) per la scadenza da 100 del 15/04/2024"},
        {"ABI with a letter", false,
         [](TFTE_Documento& d) {
             // Five characters, so the length is right and only the letter is wrong: the row fails
             // if the check looks at the length alone.
             QList<TFTE_RiepilogoPagamenti> p{d.Pagamento(0)};
             p[0].ABI = "0542A";
             d.ImpostaPagamenti(p);
         },
         "Sezione Dati pagamento: ABI \"0542A\" non valido (5 cifre) per la scadenza da 100 del 15/04/2024"},
        {"document number with a degree sign", false,
         [](TFTE_Documento& d) { d.Numero = QString::fromUtf8("N\u00B02024/15"); },
         QString::fromUtf8("Sezione Dati generali documento: Numero \"N\u00B02024/15\" contiene caratteri non ammessi "
                           "(solo lettere senza accento, cifre e segni ASCII)")},
        {"payment code with an accent", false,
         [](TFTE_Documento& d) {
             // The message quotes the value as typed, accent included, and ends with the
             // instalment it belongs to, so the user can find it among several.
             QList<TFTE_RiepilogoPagamenti> p{d.Pagamento(0)};
             p[0].CodicePagamento = QString::fromUtf8("RD Rimessa diretta entro venerd\u00EC");
             d.ImpostaPagamenti(p);
         },
         QString::fromUtf8("Sezione Dati pagamento: Codice pagamento \"RD Rimessa diretta entro venerd\u00EC\" contiene "
                           "caratteri non ammessi (solo lettere senza accento, cifre e segni ASCII) per la scadenza da 100 "
                           "del 15/04/2024")},
        {"simplified with a malformed tax code", true, [](TFTE_Documento& d) { d.Cessionario.CodiceFiscale = "CF DE1"; },
         "Sezione Cessionario/Committente: Codice fiscale \"CF DE1\" non valido (da 11 a 16 lettere maiuscole o cifre)"},
        {"simplified with the buyer's CAP, a \"<\" and stamp duty", true, [](TFTE_Documento&) {}, {},
         {"<CAP>10115</CAP>", "Riparazione &lt;urgente&gt;"}, {"BolloVirtuale"}},
        {"simplified without the buyer's CAP", true, [](TFTE_Documento& d) { d.Cessionario.CAP.clear(); },
         "Sezione Cessionario/Committente: Cap mancante"},
        // Signs beyond Latin-1 take their ASCII forms as in the ordinary
        // file; one without a form is refused.
        {"simplified with a euro sign and typographic quotes", true,
         [](TFTE_Documento& d) {
             // The euro sign becomes EUR, the curly quotes straight ones, the long dash a hyphen.
             // In the raw text searched here the double quotes then show as &quot;, while the
             // apostrophe stays as a plain character.
             d.Riga(0).Descrizione = QString::fromUtf8("Riparazione \u20AC 5 \u201Curgente\u201D dell\u2019auto \u2013 ok");
             d.Cessionario.Denominazione = QString::fromUtf8("L\u2019Officina");
         },
         {},
         {"<Descrizione>Riparazione EUR 5 &quot;urgente&quot; dell'auto - ok</Descrizione>",
          "<Denominazione>L'Officina</Denominazione>"}},
        {"simplified with a sign that has no ASCII form", true,
         [](TFTE_Documento& d) { d.Riga(0).Descrizione = QString::fromUtf8("Riparazione \u20AC 5 \u0416"); },
         QString::fromUtf8("Sezione Dettaglio linee: Descrizione \"Riparazione \u20AC 5 \u0416\" contiene caratteri non "
                           "ammessi nella versione semplificata")},
    };
    for (const Documento& c : casi) {
        SCOPED_TRACE(c.nome);
        TFTE_Documento d;
        if (c.semplificato) DocumentoSemplificatoProva(d);
        else DocumentoOrdinarioProva(d);
        c.modifica(d);
        QStringList righe;
        if (c.semplificato) {
            // The simplified check returns errors in parts. They are put together in the same
            // "Sezione ...: ..." form that VerificaErrori gives, so that a row's expected line is
            // written alike for both formats.
            for (const TFTE_Errore& e : d.ErroriSemplificata())
                righe.append("Sezione " + NomeSezioneFTE(e.Sezione) + ": " + e.Messaggio);
        } else {
            // The returned bool is not needed: the lines themselves are compared below, and an
            // empty list is what an accepted document must give.
            d.VerificaErrori(righe);
        }
        const QString file = percorso("documento.xml");
        // The rows share one name, so a file written by an earlier row would still be there and
        // the check that a refused document writes nothing would fail without cause.
        QFile::remove(file);
        if (!c.errore.isEmpty()) {
            // Compared with a list of exactly one line: a second error caused by the same change
            // fails the row as much as a missing one.
            EXPECT_EQ(righe, QStringList{c.errore});
            // Saving must refuse the document by itself, with false and no file left behind, and
            // not depend on the caller having read the errors first.
            EXPECT_FALSE(d.SalvaXML(file));
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        EXPECT_TRUE(righe.isEmpty()) << righe.join("\n").toStdString();
        ASSERT_TRUE(d.SalvaXML(file));
        const QByteArray contenuto = LeggiFileProva(file);
        const QString testo = QString::fromUtf8(contenuto);
        for (const QString& p : c.presenti) EXPECT_TRUE(testo.contains(p)) << "missing: " << p.toStdString();
        for (const QString& a : c.assenti) EXPECT_FALSE(testo.contains(a)) << "present: " << a.toStdString();
        verificaForma(contenuto, !c.semplificato);
    }
}

// Parses a fragment and applies the rules to it. It is a function of its own so that the macros
// below can catch the failures it raises; the fragments have just the elements that one rule
// needs.
void conformitaDi(const char* contenuto, bool semplificata)
{
    QDomDocument xml;
    // A fragment that doesn't parse fails fatally, and the macros below accept a non-fatal failure
    // only. A typing mistake in a fragment therefore can't pass for a broken rule.
    ASSERT_TRUE(xml.setContent(QByteArray(contenuto), true));
    conformita_fte::VerificaConformita(xml, semplificata);
}

// The conformance rules catch the files the exchange system refused.
TEST(ConformitaFTE, RefusedFilesBreakTheRules)
{
    // The macro passes when the call raises exactly one non-fatal failure and its message contains
    // the given text. A rule that no longer fires, or a fragment that breaks two rules, fails the
    // test.
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><DatiBollo><ImportoBollo>2.00</ImportoBollo></DatiBollo></r>", false),
                            "DatiBollo without BolloVirtuale");
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><Quantita>-4.00</Quantita></r>", false), "Quantita = \"-4.00\"");
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><DatiFattureCollegate><Data>2024-01-10</Data></DatiFattureCollegate></r>",
                                         false),
                            "DatiFattureCollegate without IdDocumento");
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><IBAN>IT60X054281110</IBAN></r>", false), "IBAN = ");
    // The parser turns the reference into the character with code 128, which the message names in
    // hexadecimal as U+80.
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><Descrizione>Prezzo &#128;</Descrizione></r>", false),
                            "Descrizione holds U+80");
    // The address is in Germany: a foreign country doesn't free a simplified file from the CAP.
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><Sede><Indirizzo>a</Indirizzo><Comune>b</Comune>"
                                         "<Nazione>DE</Nazione></Sede></r>",
                                         true),
                            "Sede without CAP");
    // 8364 is 20ac in hexadecimal, written by the message in small letters; the expected text has
    // to follow that.
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><Descrizione>5 &#8364;</Descrizione></r>", true),
                            "Descrizione holds U+20ac");
    // The rule turns round with the format: the ordinary fragment at the top fails for lacking
    // this element, the simplified one fails for having it.
    EXPECT_NONFATAL_FAILURE(conformitaDi("<r><BolloVirtuale>SI</BolloVirtuale></r>", true),
                            "BolloVirtuale in a simplified file");
}

// The schema admits Basic Latin and Latin-1 only: the Windows characters
// 128-159 of a text are written in ASCII ("EUR" for the euro sign), any
// other character beyond Latin-1 as "?", and a Latin-1 letter as itself.
TEST_F(ScritturaFTE, CharactersBeyondLatin1AreWrittenInAscii)
{
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    // One character of each kind, parted by blanks so that each result can be told: the euro sign,
    // the trade mark and the S with a caron have ASCII forms, è is Latin-1 and stays, the Cyrillic
    // letter has no form, and the last becomes the two letters OE.
    d.Riga(0).Descrizione = QString::fromUtf8("Prezzo 5 \u20AC \u2122 \u0160 \u00E8 \u0416 \u0152");
    ASSERT_TRUE(d.SalvaXMLOrdinaria(percorso("euro.xml")));
    const QByteArray contenuto = LeggiFileProva(percorso("euro.xml"));
    // The euro sign must not come out as a reference either, be it by its Windows code 128 or by
    // its Unicode number 8364.
    EXPECT_FALSE(contenuto.contains("&#128;"));
    EXPECT_FALSE(contenuto.contains("&#8364;"));
    QDomDocument xml;
    ASSERT_TRUE(xml.setContent(contenuto, true));
    EXPECT_EQ(xml.elementsByTagName("Descrizione").at(0).toElement().text(),
              QString::fromUtf8("Prezzo 5 EUR TM S \u00E8 ? OE"));
    verificaForma(contenuto, true);
}

// Typographic signs reach their ASCII forms (never "?"), "ÿ" is kept, a
// reference counts as the one character the schema sees, and a text still
// too long is cut after a word with "..." and reported among the warnings.
TEST_F(ScritturaFTE, TextsAreWrittenAsTheSchemaCountsThem)
{
    const QString e = QString::fromUtf8("\u00E8");
    // Ten characters a hundred times make exactly the limit of 1000. In the file each è takes the
    // six characters of &#232;, so the text is 1500 long there; a writer that counted after
    // escaping would cut it.
    const QString nota = (QStringLiteral("abcdefghi") + e).repeated(100);   // 1000 characters, 100 "è"
    // The last two rows pass the limit only through EUR. 142 times "parola " is 994, plus three
    // signs 997 as typed, but 1003 as written; the cut gives 993 characters and the dots, 996. In
    // the other, 998 and one sign are 999 as typed and 1001 as written; with no blank to cut at,
    // 997 characters and the dots make exactly 1000.
    const struct {
        QString testo;
        QString scritto;
        bool segnalato;
    } casi[] = {
        {QString::fromUtf8("Operazione non imponibile: lettera d\u2019intento n. 5"),
         QStringLiteral("Operazione non imponibile: lettera d'intento n. 5"), false},
        {QString::fromUtf8("\u2018singole\u2019 \u201Cdoppie\u201D a\u2013b a\u2014b fine\u2026 \u2022 5\u2030 \u00FF"),
         QString::fromUtf8("'singole' \"doppie\" a-b a-b fine... * 5%o \u00FF"), false},
        {nota, nota, false},
        // Within the limit as typed, over it once "€" is written "EUR": cut
        // after the last whole word, or within a text without blanks.
        {QStringLiteral("parola ").repeated(142) + QString::fromUtf8("€€€"),
         QStringLiteral("parola ").repeated(142).trimmed() + QStringLiteral("..."), true},
        {QString(998, QLatin1Char('x')) + QString::fromUtf8("€"), QString(997, QLatin1Char('x')) + QStringLiteral("..."),
         true},
    };
    for (const auto& c : casi) {
        // The texts reach 1000 characters, so the trace shows only the start of each.
        SCOPED_TRACE(c.scritto.left(40).toStdString());
        TFTE_Documento d;
        DocumentoOrdinarioProva(d);
        d.Riga(0).Descrizione = c.testo;
        ASSERT_TRUE(d.SalvaXMLOrdinaria(percorso("testi.xml")));
        const QByteArray contenuto = LeggiFileProva(percorso("testi.xml"));
        QDomDocument xml;
        ASSERT_TRUE(xml.setContent(contenuto, true));
        const QString letto = xml.elementsByTagName("Descrizione").at(0).toElement().text();
        EXPECT_EQ(letto, c.scritto);
        // Holds for every row, the dots included: they are part of the 1000 and not added to it.
        EXPECT_LE(letto.length(), 1000);
        QStringList segnalazioni;
        d.VerificaSegnalazioni(segnalazioni);
        // Looks for this one warning among whatever others the sample may give, and compares in
        // both directions: a text that fits must not be reported.
        EXPECT_EQ(segnalazioni.join('\n').contains(QStringLiteral("Descrizione della riga 1 supera i 1000 caratteri")),
                  c.segnalato)
            << segnalazioni.join('\n').toStdString();
        verificaForma(contenuto, true);
    }
}

// The two texts of Causale (the letter-of-intent wording, the additional
// text) go over as many Causale elements of 200 as they need, cut at a
// blank, in order; past five elements each the last is cut with "..." and
// the warnings say so. Never a blocking error.
TEST_F(ScritturaFTE, LongCausaleTextsGoOverSeveralElements)
{
    QStringList parole;
    // The zeros in front keep each word at nine characters, from parola000 to parola199. A text of
    // n words is thus 10n - 1 long: 20 words are 199 and fit an element of 200, 21 are 209 and
    // don't.
    for (int i = 0; i < 200; ++i) parole << QStringLiteral("parola%1").arg(i, 3, 10, QLatin1Char('0'));   // 9 + blank
    const auto testo = [&](int quante) { return QStringList(parole.mid(0, quante)).join(QLatin1Char(' ')); };
    // 28 words are 279 characters and the added digit makes 280. The cut falls at the blank after
    // the 20th word, at index 199; that blank is dropped, and the rest from index 200 on is the
    // second element, 80 characters long.
    const QString dicitura = testo(28).left(279) + QStringLiteral("9");   // 280 characters
    ASSERT_EQ(dicitura.size(), 280);
    const QString avviso = QString::fromUtf8("Sezione Dati generali documento: Causale supera i 1000 caratteri ammessi: nel "
                                             "file è troncato con \"...\"");
    // The additional text begins an element of its own, even though the 80 characters before it
    // leave room. For 101 words the fifth element would be 199 characters, and the dots would
    // bring it to 202; its last word goes, and 19 words (189) plus the dots make 192.
    const struct {
        const char* nome;
        QString causale, aggiuntiva;
        QStringList elementi;
        QStringList segnalazioni;
    } casi[] = {
        {"200 characters are one element", QString(200, QLatin1Char('a')), {}, {QString(200, QLatin1Char('a'))}, {}},
        {"280 characters are two, cut at the last blank", dicitura, QStringLiteral("Gara 7/2025"),
         {testo(20), dicitura.mid(200), QStringLiteral("Gara 7/2025")}, {}},
        {"a word of 250 characters is cut within it", QString(250, QLatin1Char('b')), {},
         {QString(200, QLatin1Char('b')), QString(50, QLatin1Char('b'))}, {}},
        {"101 words (1,009 characters) fill five elements and end with dots", testo(101), {},
         {testo(20), QStringList(parole.mid(20, 20)).join(' '), QStringList(parole.mid(40, 20)).join(' '),
          QStringList(parole.mid(60, 20)).join(' '), QStringList(parole.mid(80, 19)).join(' ') + QStringLiteral("...")},
         {avviso}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        TFTE_Documento d;
        DocumentoOrdinarioProva(d);
        d.Causale = c.causale;
        d.CausaleAggiuntiva = c.aggiuntiva;
        QStringList errori, segnalazioni;
        // Runs for the text that is too long as well: the excess must appear among the warnings
        // only and not stop the invoice.
        EXPECT_TRUE(d.VerificaErrori(errori)) << errori.join('\n').toStdString();
        d.VerificaSegnalazioni(segnalazioni);
        // The whole list is compared, so the rows without a warning also require that the sample
        // gives none of any other kind.
        EXPECT_EQ(segnalazioni, c.segnalazioni);
        ASSERT_TRUE(d.SalvaXMLOrdinaria(percorso("causale.xml")));
        const QByteArray contenuto = LeggiFileProva(percorso("causale.xml"));
        QDomDocument xml;
        ASSERT_TRUE(xml.setContent(contenuto, true));
        QStringList scritti;
        // Collects all Causale elements in the order found, so that one comparison covers their
        // number, their order and where each was cut.
        for (const QDomElement& e : conformita_fte::elementi(xml, QStringLiteral("Causale"))) scritti << e.text();
        EXPECT_EQ(scritti, c.elementi);
        verificaForma(contenuto, true);
    }
}

// A six-character recipient code is a public office's: the file is FPA12
// in its transmission data and its version; seven characters give FPR12.
TEST_F(ScritturaFTE, APublicOfficeCodeWritesThePublicAdministrationFormat)
{
    // The two codes differ in length, six and seven characters, and the length is what the
    // expected format follows.
    for (const auto& [codice, formato] : {std::pair{"UFE3K9", "FPA12"}, std::pair{"ABC1234", "FPR12"}}) {
        SCOPED_TRACE(codice);
        TFTE_Documento d;
        DocumentoOrdinarioProva(d);
        d.Cessionario.CodiceDestinatario = QLatin1String(codice);
        d.Cessionario.PECDestinatario.clear();
        ASSERT_TRUE(d.SalvaXMLOrdinaria(percorso("pa.xml")));
        const QByteArray contenuto = LeggiFileProva(percorso("pa.xml"));
        QDomDocument xml;
        ASSERT_TRUE(xml.setContent(contenuto, true));
        // The format stands in two places, the attribute of the root and FormatoTrasmissione; both
        // are checked because they must agree.
        EXPECT_EQ(xml.documentElement().attribute(QStringLiteral("versione")), QLatin1String(formato));
        EXPECT_EQ(xml.elementsByTagName("FormatoTrasmissione").at(0).toElement().text(), QLatin1String(formato));
        EXPECT_EQ(xml.elementsByTagName("CodiceDestinatario").at(0).toElement().text(), QLatin1String(codice));
        verificaForma(contenuto, true);
    }
}

TEST_F(ScritturaFTE, InstalmentsWithTheSameConditionShareOneBlock)
{
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    ASSERT_TRUE(d.SalvaXMLOrdinaria(percorso("p.xml")));
    QDomDocument xml;
    ASSERT_TRUE(xml.setContent(LeggiFileProva(percorso("p.xml")), true));
    const QDomNodeList blocchi = xml.elementsByTagName("DatiPagamento");
    // Fixed before the blocks are read: the sample's three instalments, two of condition TP02 and
    // one of TP01, give two blocks and not three.
    ASSERT_EQ(blocchi.count(), 2);
    const QDomElement primo = blocchi.at(0).toElement();
    EXPECT_EQ(primo.firstChildElement("CondizioniPagamento").text(), "TP02");
    // Searched from the first block, not from the document, so the instalment of the second block
    // isn't counted.
    const QDomNodeList dettagli = primo.elementsByTagName("DettaglioPagamento");
    ASSERT_EQ(dettagli.count(), 2);
    EXPECT_EQ(dettagli.at(0).firstChildElement("DataScadenzaPagamento").text(), "2024-04-15");
    EXPECT_EQ(dettagli.at(1).firstChildElement("DataScadenzaPagamento").text(), "2024-05-15");
    EXPECT_EQ(blocchi.at(1).firstChildElement("CondizioniPagamento").text(), "TP01");
}

TEST_F(ScritturaFTE, SimplifiedCreditNoteWritesTheTaxOfEachLine)
{
    TFTE_Documento d;
    DocumentoSemplificatoProva(d);
    d.TipoDocumento = TFTE_TipoDocumento::TD08;
    // Takes out the lines of the sample, so the line added below is the only one and both the
    // amount and the count of blocks can come from nothing else.
    d.ImpostaRighe({});
    TFTE_Riga r;
    r.Descrizione = "Reso";
    r.Quantita = 1;
    r.PrezzoUnitario = 100;
    r.PrezzoTotale = 100;
    // 22% of 100 is the 22.00 looked for in the file; the price itself would read 100.00, so the
    // two can't be confused.
    r.AliquotaIVA = 22;
    d.AggiungiRiga(r);
    ASSERT_TRUE(d.SalvaXML(percorso("td08.xml")));
    const QString testo = QString::fromUtf8(LeggiFileProva(percorso("td08.xml")));
    EXPECT_TRUE(testo.contains("<TipoDocumento>TD08</TipoDocumento>"));
    EXPECT_TRUE(testo.contains("<Importo>22.00</Importo>"));
    EXPECT_EQ(conta(testo, "<DatiBeniServizi>"), 1);
    verificaForma(LeggiFileProva(percorso("td08.xml")), false);
}

TEST_F(ScritturaFTE, SimplifiedInvoiceWritesTheCorrectedInvoiceWhenComplete)
{
    TFTE_Documento d;
    DocumentoSemplificatoProva(d);
    d.NumeroFR = "S/1";
    d.DataFR = QDate(2024, 3, 1);
    ASSERT_TRUE(d.SalvaXML(percorso("fr.xml")));
    // Number and date are there but ElementiRettificati is still empty, so no part of the block
    // may appear, and the save succeeds all the same.
    EXPECT_TRUE(QString::fromUtf8(LeggiFileProva(percorso("fr.xml"))).indexOf("DatiFatturaRettificata") < 0);
    // The same document is completed and saved again to the same path. Only the third field
    // differs between the two files, so it alone brings the block in.
    d.ElementiRettificati = "Importo";
    ASSERT_TRUE(d.SalvaXML(percorso("fr.xml")));
    EXPECT_TRUE(QString::fromUtf8(LeggiFileProva(percorso("fr.xml")))
                    .contains("</DatiGeneraliDocumento>\n         <DatiFatturaRettificata>\n"
                              "            <NumeroFR>S/1</NumeroFR>\n            <DataFR>2024-03-01</DataFR>\n"
                              "            <ElementiRettificati>Importo</ElementiRettificati>\n"
                              "         </DatiFatturaRettificata>\n      </DatiGenerali>"));
    verificaForma(LeggiFileProva(percorso("fr.xml")), false);
}

TEST_F(ScritturaFTE, ValidationErrorWritesNothing)
{
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    // The seller's address is required. Without it SalvaXML must give up before it creates the
    // file, so that not even an empty one remains.
    d.Cedente.Indirizzo.clear();
    const QString file = percorso("errato.xml");
    EXPECT_FALSE(d.SalvaXML(file));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ScritturaFTE, ValidationTakesTheCountryPrefixOffBeforeWriting)
{
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    // Saved through SalvaXML, whose checks come before the writing. The result must equal the
    // reference file byte for byte, so the prefix goes and nothing else changes.
    d.Cedente.IdCodice = "IT01234567890";
    ASSERT_TRUE(d.SalvaXML(percorso("prefisso.xml")));
    EXPECT_EQ(LeggiFileProva(percorso("prefisso.xml")), LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml"));
}

TEST_F(ScritturaFTE, FileErrors)
{
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    // The folder "manca" is never created, so the file can't be made, while the document itself is
    // the valid sample.
    const QString mancante = percorso("manca/fattura.xml");
    try {
        d.SalvaXMLOrdinaria(mancante);
        // Reached only if nothing was thrown; without it the test would pass when the error is
        // lost.
        FAIL() << "no error for a missing folder";
    } catch (const ErroreIO& e) {
        // Only the beginning is compared, up to the path and the colon: what follows is the reason
        // for the failure, which can differ between systems.
        EXPECT_TRUE(e.text().startsWith("Impossibile creare il file " + mancante + ": ")) << e.text().toStdString();
    }
    // The simplified writer answers false instead.
    DocumentoSemplificatoProva(d);
    // Same path and same kind of failure, but here it must come back as false; an exception would
    // fail the test. Callers of SalvaXML thus have to handle both ways of failing, according to
    // the format.
    EXPECT_FALSE(d.SalvaXML(mancante));
}

TEST_F(ScritturaFTE, AnExistingFileIsReplaced)
{
    const QString file = percorso("vecchio.xml");
    {
        // The inner block closes the file before the save, so that its bytes are on disk and no
        // open handle stands in the way of the replacement.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A long filling of a letter that is easy to spot: if the writer went over the old content
        // without emptying the file first, what remained of it after the invoice would break the
        // comparison.
        f.write(QByteArray(20000, 'x'));
    }
    TFTE_Documento d;
    DocumentoOrdinarioProva(d);
    ASSERT_TRUE(d.SalvaXML(file));
    EXPECT_EQ(LeggiFileProva(file), LeggiFileProva(CartellaDatiProva() + "fattura-ordinaria.xml"));
}

} // namespace
