// The import wizard of a received invoice, driven as a user does: files
// written in the shapes senders use, the pages' refusals and the import.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/ImportFTE.h"
#include "einvoicing/ricevute/ImportFtXMLForm.h"
#include "einvoicing/ricevute/NuovoFornitoreFE.h"
#include "einvoicing/ricevute/RiconoscimentoFTE.h"
// The writer tests' invoice; their folder of golden files is not used here.
#ifndef FTE_DATI_PROVA
#define FTE_DATI_PROVA ""
#endif
#include "einvoicing/tests/DocumentiProvaFTE.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaAzinel.h"
#include "parties/dm/NuovoCliFor.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "framework/context/DirittiUtente.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ricevute_prova::ArchivioRicevute;

// Built by position as {description, quantity, unit price, VAT rate in percent, natura}. An empty
// natura leaves the <Natura> element out, which suits a taxed line; the lines at rate 0 in these
// tests carry a code such as N2.2 or N6.2.
struct Linea {
    QString descrizione;
    double quantita, prezzo, aliquota;
    QString natura;
};
// The modality comes last with a default, so {date, amount} alone means a payment by MP05. That
// matches payment 4 of the fixture and not payment 5, which has MP12: leaving the modality out is
// enough to make a file differ from supplier 2000's usual payment.
struct Pagamento {
    QDate data;
    double importo;
    QString modalita = QStringLiteral("MP05");
};
// Describes one file for testoFile. The defaults agree with the fixture: the seller's VAT number
// is that of supplier 2000 and the buyer's number and address are the company's, so a test changes
// just the field it is about and an unexpected message points to that field.
struct FileFattura {
    QString td = QStringLiteral("TD01");
    QString numero = QStringLiteral("FT-77");
    QDate data = QDate(2025, 3, 10);
    QString pivaCedente = QStringLiteral("09876540015");
    QString pivaCommittente = QStringLiteral("01234567890");
    QString indirizzoCommittente = QStringLiteral("VIA GARIBALDI");
    QString civicoCommittente = QStringLiteral("10");
    // One line of 2 x 50,00 at 22 %: taxable 100, tax 22, document total 122. The payments and
    // totals expected by several tests rest on these figures.
    QList<Linea> linee{{QStringLiteral("Merce"), 2, 50, 22, {}}};
    QList<Pagamento> pagamenti;
    // Contribution of the social security fund; at 0 the whole fund block is left out.
    double cassa = 0;
    // Number of invoice bodies under the same header. The first keeps the number as given, the
    // following ones add their position, so two bodies give FT-77 and FT-77-2.
    int corpi = 1;
    // A signature block after the bodies, a PDF attachment in Base64 in
    // each body, as the exchange system delivers signed files.
    bool firma = false, allegato = false;
    // Each payment in a block of its own, as some senders split them.
    bool blocchiPagamento = false;
    // More of DatiGeneraliDocumento before the total; the total when it is
    // not the lines' with their tax.
    QString generali;
    // A negative value means "work it out from the lines"; anything from 0 up is written as it
    // stands, so a test can also ask for a total of 0.
    double totale = -1;
};

// QString::number ignores the locale, so the separator is a point as the schema wants, and two
// decimals are written even for whole amounts: 412.5 becomes 412.50. Rounding to the cent happens
// here and not in the sums of testoFile.
QString importo(double v) { return QString::number(v, 'f', 2); }

// A small PDF in Base64, in lines of 76 as mail encoders cut it, with a
// "<" of the PDF's own text escaped.
QString allegatoPdf()
{
    // The text is repeated so that its Base64 runs well past one line of 76, otherwise no line
    // break would fall inside the attachment.
    const QByteArray pdf = QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n% DDT 15 <consegna>\n").repeated(12);
    QString b64 = QString::fromLatin1(pdf.toBase64());
    // The step is 78 because each insertion adds two characters: a break at 76 fills positions 76
    // and 77, the next line starts at 78 and is full at 154. The size is read again at each turn
    // since the string grows while it is cut.
    for (int i = 76; i < b64.size(); i += 78) b64.insert(i, QStringLiteral("\r\n"));
    // Base64 has no percent sign, so the content cannot be taken for a placeholder. The escaped
    // angle brackets in the description must come back as plain characters without upsetting the
    // element around them.
    return QStringLiteral("<Allegati><NomeAttachment>DDT 15.pdf</NomeAttachment><FormatoAttachment>PDF</FormatoAttachment>"
                          "<DescrizioneAttachment>Documento di trasporto &lt;15&gt;</DescrizioneAttachment>"
                          "<Attachment>%1</Attachment></Allegati>")
        .arg(b64);
}

// An enveloped XAdES signature as the signing services append it: its own
// namespace, references, a certificate in Base64.
QString firmaXAdES()
{
    // The block declares its own namespaces on its own elements, so it can be put before the
    // closing root tag without touching the root. It is the same text whatever the bodies hold;
    // line breaks inside SignatureValue and names under two more prefixes are what a reader has to
    // step over.
    return QStringLiteral(
        "<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Signature1\"><ds:SignedInfo>"
        "<ds:CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<ds:SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
        "<ds:Reference URI=\"\"><ds:Transforms><ds:Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "</ds:Transforms><ds:DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>"
        "<ds:DigestValue>q1w2e3r4t5y6u7i8o9p0AbCdEfGhIjKlMnOpQrStUvW=</ds:DigestValue></ds:Reference></ds:SignedInfo>\r\n"
        "<ds:SignatureValue>TWFuIGlzIGRpc3Rpbmd1aXNoZWQsIG5vdCBvbmx5IGJ5IGhpcyByZWFzb24=\r\nYnV0IGJ5IHRoaXM=</ds:SignatureValue>"
        "<ds:KeyInfo><ds:X509Data><ds:X509Certificate>MIIDdzCCAl+gAwIBAgIEbW9ja0Rlc2NyaXppb25l</ds:X509Certificate>"
        "</ds:X509Data></ds:KeyInfo><ds:Object><xades:QualifyingProperties xmlns:xades=\"http://uri.etsi.org/01903/v1.3.2#\" "
        "Target=\"#Signature1\"><xades:SignedProperties><xades:SignedSignatureProperties><xades:SigningTime>"
        "2025-03-10T10:00:00Z</xades:SigningTime></xades:SignedSignatureProperties></xades:SignedProperties>"
        "</xades:QualifyingProperties></ds:Object></ds:Signature>\r\n");
}

// A file as senders write them: a byte-order mark, CR LF line ends,
// another root prefix.
QString testoFile(const FileFattura& f)
{
    // The bodies are built first and joined to the header at the end, outside its arg() calls, so
    // that a percent sign in a body is never looked at as a placeholder of the header.
    QString corpi;
    // Counted from 1 because the position goes into the file: it ends each line's description and,
    // from the second body on, the document number. A test can tell from either which body was
    // read.
    for (int c = 1; c <= f.corpi; ++c) {
        double imponibile = 0, imposta = 0;
        QString linee, riepilogo;
        int n = 0;
        for (const Linea& l : f.linee) {
            // Kept unrounded: the sums add the raw products and importo rounds once on writing.
            const double t = l.quantita * l.prezzo;
            imponibile += t;
            imposta += t * l.aliquota / 100;
            // The chained arg() calls fill the lowest markers left: first %1, then %2 to %6
            // together, then the body in %7 and the natura in %8. A description must therefore not
            // contain a percent sign followed by a digit, or the later calls would write into it.
            // It is also put in without escaping, which lets a test pass character references;
            // "Merce" in body 1 reads back as "Merce & C. 1".
            linee += QStringLiteral("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><Descrizione>%2 &amp; C. %7</Descrizione>"
                                    "<Quantita>%3</Quantita><PrezzoUnitario>%4</PrezzoUnitario><PrezzoTotale>%5</PrezzoTotale>"
                                    "<AliquotaIVA>%6</AliquotaIVA>%8</DettaglioLinee>\r\n")
                         .arg(++n)
                         .arg(l.descrizione, importo(l.quantita), importo(l.prezzo), importo(t), importo(l.aliquota))
                         .arg(c)
                         .arg(l.natura.isEmpty() ? QString() : QStringLiteral("<Natura>%1</Natura>").arg(l.natura));
            // One summary block for each line, not one for each rate: two lines at 22 % give two
            // blocks at 22 %. Their sums still equal the lines' totals.
            riepilogo += QStringLiteral("<DatiRiepilogo><AliquotaIVA>%1</AliquotaIVA>%2<ImponibileImporto>%3</ImponibileImporto>"
                                        "<Imposta>%4</Imposta></DatiRiepilogo>\r\n")
                             .arg(importo(l.aliquota),
                                  l.natura.isEmpty() ? QString() : QStringLiteral("<Natura>%1</Natura>").arg(l.natura),
                                  importo(t), importo(t * l.aliquota / 100));
        }
        QString cassa;
        // The other figures are fixed at 4 % of 1000,00 with VAT at 10 %, so 40 is the
        // contribution that agrees with them. The amount enters neither the summary blocks nor the
        // computed document total, which stay those of the lines.
        if (f.cassa > 0)
            cassa = QStringLiteral("<DatiCassaPrevidenziale><TipoCassa>TC22</TipoCassa><AlCassa>4.00</AlCassa>"
                                   "<ImportoContributoCassa>%1</ImportoContributoCassa><ImponibileCassa>1000.00</ImponibileCassa>"
                                   "<AliquotaIVA>10.00</AliquotaIVA></DatiCassaPrevidenziale>")
                        .arg(importo(f.cassa));
        QString pagamenti;
        // Without payments the element is missing altogether, not empty: this is how a file that
        // says nothing of its instalments is made.
        if (!f.pagamenti.isEmpty()) {
            pagamenti = QStringLiteral("<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>");
            for (const Pagamento& p : f.pagamenti) {
                // Compares addresses, not values: two equal payments must still be told apart, and
                // just the first one finds its block already open. The list is const, so first()
                // does not detach and gives the very element the loop visits.
                if (f.blocchiPagamento && &p != &f.pagamenti.first())
                    pagamenti += QStringLiteral("</DatiPagamento>\r\n<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>");
                pagamenti += QStringLiteral("<DettaglioPagamento><ModalitaPagamento>%1</ModalitaPagamento>"
                                            "<DataScadenzaPagamento>%2</DataScadenzaPagamento><ImportoPagamento>%3</ImportoPagamento>"
                                            "</DettaglioPagamento>")
                                 .arg(p.modalita, p.data.toString(QStringLiteral("yyyy-MM-dd")), importo(p.importo));
            }
            pagamenti += QStringLiteral("</DatiPagamento>");
        }
        // The nine texts go in with one arg() call, which replaces the markers in a single pass;
        // filled one by one, a marker-like sequence in a line's text would be replaced in its
        // turn. The fund shares %4 with the extra general data, ahead of the total, so that nine
        // markers are enough.
        corpi += QStringLiteral("<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>%1</TipoDocumento>"
                                "<Divisa>EUR</Divisa><Data>%2</Data><Numero>%3</Numero>%4"
                                "<ImportoTotaleDocumento>%5</ImportoTotaleDocumento></DatiGeneraliDocumento></DatiGenerali>\r\n"
                                "<DatiBeniServizi>%6%7</DatiBeniServizi>%8%9</FatturaElettronicaBody>\r\n")
                     .arg(f.td, f.data.toString(QStringLiteral("yyyy-MM-dd")), c == 1 ? f.numero : f.numero + QStringLiteral("-%1").arg(c),
                          cassa + f.generali, importo(f.totale >= 0 ? f.totale : imponibile + imposta), linee, riepilogo,
                          pagamenti,
                          f.allegato ? allegatoPdf() : QString());
    }
    // The byte-order mark is one character here and becomes the bytes EF BB BF in scrivi. The "<"
    // after it also ends the hexadecimal escape, which would swallow a hex digit. %1 stands twice,
    // so the sender and the seller share one VAT number, and the country is IT even when that
    // number starts with another country's letters. Signature blocks follow the last body, still
    // inside the root.
    return QStringLiteral("\xFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<ns3:FatturaElettronica xmlns:ns3=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\" "
                          "versione=\"FPR12\"><FatturaElettronicaHeader>\r\n"
                          "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdTrasmittente>"
                          "<ProgressivoInvio>1</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
                          "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione>\r\n"
                          "<CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice>"
                          "</IdFiscaleIVA><Anagrafica><Denominazione>Tessiture Riunite S.r.l.</Denominazione></Anagrafica>"
                          "<RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede><Indirizzo>Via Roma 1</Indirizzo>"
                          "<CAP>13900</CAP><Comune>Biella</Comune><Provincia>BI</Provincia><Nazione>IT</Nazione></Sede>"
                          "</CedentePrestatore>\r\n"
                          "<CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%2</IdCodice>"
                          "</IdFiscaleIVA><Anagrafica><Denominazione>Ditta Prova</Denominazione></Anagrafica></DatiAnagrafici>"
                          "<Sede><Indirizzo>%3</Indirizzo>%4<CAP>57123</CAP><Comune>LIVORNO</Comune><Provincia>LI</Provincia>"
                          "<Nazione>IT</Nazione></Sede></CessionarioCommittente></FatturaElettronicaHeader>\r\n")
               .arg(f.pivaCedente, f.pivaCommittente, f.indirizzoCommittente,
                    f.civicoCommittente.isEmpty() ? QString() : QStringLiteral("<NumeroCivico>%1</NumeroCivico>").arg(f.civicoCommittente)) +
           corpi + (f.firma ? firmaXAdES() : QString()) + QStringLiteral("</ns3:FatturaElettronica>\r\n");
}

// The company is the buyer of the files and supplier 2000 their seller. The tests change rows of
// the database or fields of FileFattura, open the wizard on the written file and then look at the
// messages, the pages and the rows stored.
class ImportFtXML : public ArchivioRicevute {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: supplier 2000 is updated below and not inserted, so
        // its row must already be there.
        ArchivioRicevute::SetUp();
        // The settings call the company "Cedente", since they describe it as a seller; the wizard
        // compares these same values with the file's buyer. They are written to agree with the
        // defaults of FileFattura, so a plain file raises no notice on identity or address.
        for (const auto& [n, v] : {std::pair{"FTE_PICedente", "01234567890"}, std::pair{"FTE_IndirizzoCedente", "Via Garibaldi"},
                                   std::pair{"FTE_CivicoCedente", "10"}, std::pair{"FTE_CittaCedente", "Livorno"},
                                   std::pair{"FTE_ProvinciaCedente", "LI"}, std::pair{"FTE_CapCedente", "57123"},
                                   std::pair{"FTE_NazioneCedente", "IT"}, std::pair{"FTE_TipoDocImport", "FTA"}})
            impostazione(QLatin1String(n), QLatin1String(v));
        // The VAT number is the seller's in the default file, which is how the wizard finds the
        // supplier. The habitual VAT code is needed too: without it the first page does not let
        // the user go on.
        sql(QStringLiteral("UPDATE FORNITO SET PI = '09876540015', CODIVAABITUALE = 22 WHERE CODICE = '2000'"));
        // Three monthly instalments by bank transfer, or one at 30 days by cash.
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                           "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, MODALITAPAGAMENTO) VALUES (4, 'Tre rate', 2, 0, 3, 30, 1, 'MP05')"));
        sql(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                           "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, MODALITAPAGAMENTO) VALUES (5, 'Contanti 30', 1, 0, 1, 30, 1, 'MP12')"));
        // Payment 5 gives one instalment by MP12, the same as fileNormale writes. Tests that want
        // the instalments to differ change either the file or this code.
        sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 5 WHERE CODICE = '2000'"));
    }

    // Writing again under the same name replaces the earlier file, so tests that need several
    // files at once give each a name. The QFile is closed when the function returns, which puts
    // the whole text on disk before a wizard opens the path.
    QString scrivi(const FileFattura& f, const QString& nome = QStringLiteral("fattura.xml"))
    {
        const QString percorso = dir.path() + QLatin1Char('/') + nome;
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testoFile(f).toUtf8());
        return percorso;
    }

    // Made anew for each test and removed with its files when the fixture goes; a wizard must not
    // need the file after that.
    QTemporaryDir dir;
    int nImportate = 0;   // invoices of supplier 2000 so far
};

// A file our fixture's supplier sends: a line at 22 % and one payment equal
// to what the supplier's usual payment gives (one instalment a month on),
// with the supplier's modality.
FileFattura fileNormale()
{
    FileFattura f;
    // 122 is the default line with its tax (100 + 22) and 10 April is a month after the invoice's
    // date of 10 March. A change to the amount, the date or the modality makes page 4 ask for a
    // choice.
    f.pagamenti = {{QDate(2025, 4, 10), 122, QStringLiteral("MP12")}};
    return f;
}

// From the first page to "Conferma" as a user goes: the choice of page 4
// when the instalments differ (the invoice's ones kept).
void importaFinoAConferma(warf::TImportFtXMLForm& w)
{
    // click() does nothing on a disabled button, so a page that refuses does not stop this
    // function or make it fail. Callers have to check the outcome themselves, as they do with
    // IDImportato.
    w.ButtonAvanti1->click();
    w.ButtonAvanti2->click();
    w.ButtonAvanti3->click();
    // Needed by files whose instalments are not those of the supplier, such as two of 61,00
    // against the single one of payment 5; without a choice the button stays disabled and page 4
    // is never left.
    if (!w.ButtonAvanti4->isEnabled()) w.RadioGroupPagamentoDiscrepanze->button(1)->click();
    w.ButtonAvanti4->click();
    w.ButtonConferma->click();
}

TEST_F(ImportFtXML, AperturaControlliDiIdentitaEPagineSoloInAvanti)
{
    // An unreadable file: the reader's text, a wizard that only closes, and
    // the stored alternative code not lost on closing.
    impostazione(QStringLiteral("FTE_CodIvaAlternativo"), QStringLiteral("7"));
    {
        // Stands before the form because the constructor itself reads the file and shows its
        // messages; made later, it would miss them.
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), dir.path() + QStringLiteral("/manca.xml"));
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("Impossibile caricare il file:"))) << msg.texts().first().toStdString();
        EXPECT_FALSE(w.Letto());
        EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
        EXPECT_TRUE(w.close());
    }
    // Read once the wizard is closed and destroyed, since the code is stored on closing: a wizard
    // that read nothing must not put an empty field over the 7.
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'FTE_CodIvaAlternativo'")), QStringLiteral("7"));

    // The company's address against the buyer's, cleaned of blanks, points,
    // commas and case, with and without the civic numbers.
    const struct {
        // The first two columns are the company's settings, the next two what the file says, and
        // avviso tells whether the notice is expected. In the first row the match comes from
        // joining the company's street and number, "Via Garibaldi" and "10", against a file that
        // has both in the street; with "VIA GARIBALDI, 12" neither the street alone nor the joined
        // text agrees.
        const char *indirizzo, *civico, *fileIndirizzo, *fileCivico;
        bool avviso;
    } indirizzi[] = {{"Via Garibaldi", "10", "VIA GARIBALDI, 10", "", false},
                     {"Via Garibaldi", "10", "VIA GARIBALDI", "10", false},
                     {"via  Garibaldi 10", "", "VIA GARIBALDI, 10", "", false},
                     {"V.le Garibaldi", "", "VLE GARIBALDI", "", false},
                     {"Via Garibaldi", "10", "VIA GARIBALDI, 12", "", true},
                     // The streets alike: a civic number of its own is not compared.
                     {"Via Garibaldi", "10", "VIA GARIBALDI", "12", false},
                     {"Via Garibaldi", "10", "VIA MAZZINI", "10", true}};
    for (const auto& c : indirizzi) {
        SCOPED_TRACE(std::string(c.indirizzo) + " / " + c.fileIndirizzo + " " + c.fileCivico);
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'FTE_IndirizzoCedente'").arg(QLatin1String(c.indirizzo)));
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'FTE_CivicoCedente'").arg(QLatin1String(c.civico)));
        // The settings were changed straight in the table, so the next wizard has to be opened on
        // a fresh data module and not on the one used for the row before.
        nuovoModulo();
        FileFattura f = fileNormale();
        f.indirizzoCommittente = QLatin1String(c.fileIndirizzo);
        f.civicoCommittente = QLatin1String(c.fileCivico);
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f, QStringLiteral("indirizzo.xml")));
        // The whole list is compared, so a row without notice also proves that no other message
        // came up, for example on the VAT number.
        EXPECT_EQ(msg.texts(), c.avviso ? QStringList{QStringLiteral("SEGNALAZIONE: il dato indirizzo indicato nella fattura "
                                                                     "elettronica differisce da quello della ditta corrente.")}
                                        : QStringList{});
    }
    // Back to the values of SetUp: the last part expects the VAT message alone, and the address
    // left by the table's last row must not add to it.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Via Garibaldi' WHERE NOME = 'FTE_IndirizzoCedente'"));
    sql(QStringLiteral("UPDATE TABX SET TESTO = '10' WHERE NOME = 'FTE_CivicoCedente'"));
    nuovoModulo();

    FileFattura f = fileNormale();
    f.pivaCommittente = QStringLiteral("09876543210");
    // "Via Garibaldi" and civic 10 against "VIA GARIBALDI, 10": no address notice.
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    // The message does not stop the reading: the document is loaded with its line and the wizard
    // stands on its first page.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral(
                               "ERRORE: Si sta cercando di acquisire una fattura dove il COMMITTENTE non è la ditta corrente (campo PI).")});
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    EXPECT_EQ(w.Documento.Righe().size(), 1);
    EXPECT_EQ(w.Documento.Riga(0).Descrizione, QStringLiteral("Merce & C. 1"));
    // A tab click never changes page.
    w.show();
    // The press is sent straight to the tab bar on the fourth tab, with the form shown first so
    // that the tabs have their places. QTabBar would normally change tab on a left press; the page
    // must remain the first, because the pages' checks run in the "Avanti" buttons.
    QTabBar* tab = w.PageControl1->tabBar();
    const QPoint p = tab->tabRect(3).center();
    QMouseEvent premi(QEvent::MouseButtonPress, p, tab->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tab, &premi);
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
}

TEST_F(ImportFtXML, PropostaDelTipoDocumento)
{
    // Ties TD24 to a document type of the program through FATTURANOTACREDITO, for the case where
    // the type comes from this table.
    sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO, FATTURANOTACREDITO) "
                       "VALUES ('AUT', 'FCAR1', 'Autofattura', 'F', '1', 'TD24')"));
    // The setting decides for TD01 alone: with it empty nothing is proposed. TD04 gives NCA and
    // TD24 gives AUT although the setting says FTA.
    const struct {
        const char* td;
        const char* tipoImport;
        const char* proposta;
    } casi[] = {{"TD01", "FTA", "FTA"}, {"TD01", "", ""}, {"TD04", "FTA", "NCA"}, {"TD24", "FTA", "AUT"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.td);
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'FTE_TipoDocImport'").arg(QLatin1String(c.tipoImport)));
        nuovoModulo();
        FileFattura f = fileNormale();
        f.td = QLatin1String(c.td);
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        EXPECT_EQ(w.ComboBoxTipoDocVelmora->currentText(), QLatin1String(c.proposta));
        const QString errore = QStringLiteral(
            "ERRORE: TROVATO TIPO DOCUMENTO PER IL QUALE NON SONO STATE FATTE CODIFICHE APPROPRIATE NEL PROGRAMMA");
        // An empty proposta means that no type is expected in the box, and just then must the
        // error appear; the other cases must not show it.
        EXPECT_EQ(msg.texts().contains(errore), !*c.proposta);
        if (!*c.proposta) {
            // Drops the messages of the opening, so that the list compared next holds what the
            // click alone produced.
            msg.clear();
            w.ButtonAvanti1->click();
            EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Selezionare un tipo documento valido")});
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
            // A type picked by hand leads on.
            w.ComboBoxTipoDocVelmora->setCurrentIndex(w.ComboBoxTipoDocVelmora->findText(QStringLiteral("FTA")));
            w.ButtonAvanti1->click();
            EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        }
    }
}

// A format the reader does not read is refused on opening, with its name,
// and nothing can be imported from it.
TEST_F(ImportFtXML, FormatoNonLettoRifiutatoAllApertura)
{
    // TD07 and TD99 are put in an otherwise good ordinary file, so nothing but the document type
    // can be the ground for refusal.
    FileFattura tipo = fileNormale();
    tipo.td = QStringLiteral("TD07");
    FileFattura ignoto = fileNormale();
    ignoto.td = QStringLiteral("TD99");
    // Written by hand because testoFile knows the ordinary layout only; here the root, the version
    // and the lines' elements are those of the simplified invoice.
    const QString semplificata = dir.path() + QStringLiteral("/semplificata.xml");
    {
        // The inner scope closes the file before a wizard opens it.
        QFile file(semplificata);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<p:FatturaElettronicaSemplificata xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0\" "
                   "versione=\"FSM10\"><FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese>"
                   "<IdCodice>09876540015</IdCodice></IdTrasmittente><ProgressivoInvio>1</ProgressivoInvio>"
                   "<FormatoTrasmissione>FSM10</FormatoTrasmissione><CodiceDestinatario>0000000</CodiceDestinatario>"
                   "</DatiTrasmissione></FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali>"
                   "<DatiGeneraliDocumento><TipoDocumento>TD07</TipoDocumento><Divisa>EUR</Divisa><Data>2025-03-10</Data>"
                   "<Numero>S-1</Numero></DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi><Descrizione>Merce</Descrizione>"
                   "<Importo>122.00</Importo><DatiIVA><Aliquota>22.00</Aliquota></DatiIVA></DatiBeniServizi>"
                   "</FatturaElettronicaBody></p:FatturaElettronicaSemplificata>\n");
    }
    // nome is the piece of the message that names the format. The TD07 one stops without its
    // closing bracket because it is matched as part of a longer text.
    const struct {
        QString file;
        const char* nome;
    } casi[] = {
        {semplificata, "semplificata (formato FSM10)"},
        {scrivi(tipo, QStringLiteral("td07.xml")), "semplificata (tipo documento TD07"},
        {scrivi(ignoto, QStringLiteral("td99.xml")), "\"TD99\""},
    };
    const QString prima = tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        nuovoModulo();
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), c.file);
        EXPECT_FALSE(w.Letto());
        ASSERT_EQ(msg.texts().size(), 1) << msg.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(msg.texts().first().contains(QLatin1String(c.nome))) << msg.texts().first().toStdString();
        EXPECT_TRUE(msg.texts().first().endsWith(QStringLiteral("la fattura non può essere acquisita.")));
        // The import itself refuses the document before writing.
        try {
            // Calls the import straight, past the wizard's disabled buttons, with the document the
            // wizard refused. The same text is expected from both, so the refusal does not hang on
            // the pages alone.
            warf::ImportFTE(dm(), w.Documento, QStringLiteral("2000"), QStringLiteral("FTA"));
            ADD_FAILURE() << "imported";
        } catch (const warf::ErroreDocumento& e) {
            EXPECT_EQ(e.text(), msg.texts().first());
        }
    }
    EXPECT_EQ(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first(), prima);
}

// A file over the schema's lengths is named field by field on opening. A
// number longer than 20 is refused (stored cut, two invoices would share
// it), by the wizard and by the import itself; a long description is asked
// about, No by default, and nothing is written unless the answer is Yes.
TEST_F(ImportFtXML, FileOltreLeLunghezzeDelTracciatoNominatoEChiesto)
{
    const QString descrizione = QString(1193, QLatin1Char('d'));   // "... & C. 1": 1,200 characters
    const QString lunga = QStringLiteral("Descrizione della riga 1: 1200 caratteri (massimo 1000)");
    const QString titolo = QStringLiteral("Il file non rispetta le lunghezze del tracciato della fattura elettronica:\n- ");
    const QString prima = tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first();
    // Taken beforehand to show that a wizard refused or answered No leaves the supplier's VAT code
    // and payment as they were; SetUp makes this "22|5".
    const QString fornitore = tabella(QStringLiteral("SELECT CODIVAABITUALE || '|' || CODICEPAGAMENTO FROM FORNITO WHERE "
                                                     "CODICE = '2000'")).first();

    // Two numbers of 30 that differ only before their last 20.
    for (const QString& numero : {QStringLiteral("AAAAAAAAAA/2025/NORD/000001234"), QStringLiteral("BBBBBBBBBB/2025/NORD/000001234")}) {
        SCOPED_TRACE(numero.toStdString());
        FileFattura f = fileNormale();
        f.numero = numero;
        // Both limits are passed at once: the message must list the two fields, yet end in the
        // refusal for the number and not in the question that a long description alone would
        // bring.
        f.linee[0].descrizione = descrizione;
        const QString file = scrivi(f, QStringLiteral("lungo.xml"));
        nuovoModulo();
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        EXPECT_FALSE(w.Letto());
        EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
        ASSERT_EQ(msg.texts().size(), 1) << msg.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(msg.texts().first(), titolo + QStringLiteral("Numero: 30 caratteri (massimo 20)\n- ") + lunga +
                                           QStringLiteral("\n\nIl numero del documento supera i 20 caratteri: registrato "
                                                          "accorciato si confonderebbe con quello di un'altra fattura. La "
                                                          "fattura non può essere acquisita: chiedere al fornitore un file "
                                                          "corretto."));
        EXPECT_EQ(msg.shown().front().type, plat::MsgType::Error);
        try {
            // The import checks the number by itself, with a text of its own that quotes the whole
            // number. This keeps a caller that does not come through the wizard from storing it
            // cut.
            warf::ImportFTE(dm(), w.Documento, QStringLiteral("2000"), QStringLiteral("FTA"));
            ADD_FAILURE() << "imported";
        } catch (const warf::ErroreDocumento& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Il numero del documento \"%1\" supera i 20 caratteri: la fattura non può essere "
                                               "acquisita").arg(numero));
        }
    }
    EXPECT_EQ(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first(), prima);

    // The description alone: asked, No by default.
    FileFattura f = fileNormale();
    f.linee[0].descrizione = descrizione;
    const QString file = scrivi(f, QStringLiteral("descrizione.xml"));
    const QString domanda = titolo + lunga + QStringLiteral("\n\nAcquisire comunque la fattura?");
    {
        nuovoModulo();
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        ASSERT_EQ(msg.texts(), QStringList{domanda});
        EXPECT_EQ(msg.shown().front().defaultButton, plat::mbNo);
        // No answer is scripted in this block, and the wizard ends as after No: nothing read, no
        // way forward.
        EXPECT_FALSE(w.Letto());
        EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
    }
    EXPECT_EQ(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first(), prima);
    EXPECT_EQ(tabella(QStringLiteral("SELECT CODIVAABITUALE || '|' || CODICEPAGAMENTO FROM FORNITO WHERE CODICE = '2000'")).first(),
              fornitore);
    // Yes: imported, the description whole over its rows.
    nuovoModulo();
    plat::ScriptedMessages msg;
    // Tied to the question's words, so the Yes goes to this question and is not used up by some
    // other message shown earlier.
    msg.answerWhen(QStringLiteral("Acquisire comunque la fattura?"), plat::mrYes);
    warf::TImportFtXMLForm w(nullptr, &dm(), file);
    EXPECT_TRUE(w.Letto());
    importaFinoAConferma(w);
    ASSERT_GT(w.IDImportato, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
    // (the rows of 50 are cut at blanks, which go)
    EXPECT_EQ(tabella(QStringLiteral("SELECT LIST(DESCRIZIONE, '') FROM (SELECT DESCRIZIONE FROM RIGHEFATTURECAR WHERE "
                                     "CODICEFATTURA = %1 ORDER BY NRIGA)").arg(w.IDImportato)).first().remove(QLatin1Char(' ')),
              descrizione + QStringLiteral("&C.1"));
}

// A file whose total is not its lines' and summary's: the last page shows
// the three figures and asks, No by default (nothing written); on Yes the
// invoice keeps the file's total.
TEST_F(ImportFtXML, CifreDiscordantiChiesteSullUltimaPagina)
{
    FileFattura f = fileNormale();
    // The lines give 100 + 22 = 122, so 150 disagrees with both the lines and the summary while
    // those two agree with each other.
    f.totale = 150;
    const QString file = scrivi(f);
    const QString prima = tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first();
    // No comes first: it must write nothing, so the second turn starts from the same rows and the
    // count taken before the loop holds for it.
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si ? "Yes" : "No");
        nuovoModulo();
        plat::ScriptedMessages msg;
        plat::ModalDriver drv([](plat::Form& form) { form.setModalResult(plat::mrOk); });
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        // Without a scripted answer the question gets its default, which is No.
        if (si) msg.answer(plat::mrYes);
        importaFinoAConferma(w);
        // Looked up by its text since other messages may come before it; the index then leads to
        // its default button and figures.
        const int domanda = msg.find(QStringLiteral("Le cifre della fattura non concordano"));
        ASSERT_GE(domanda, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
        const plat::ShownMessage& m = msg.shown()[size_t(domanda)];
        EXPECT_EQ(m.defaultButton, plat::mbNo);
        // The carriage return after the figure pins its end, so that a longer number starting with
        // the same digits does not pass. The amounts are shown with a decimal comma.
        EXPECT_TRUE(m.text.contains(QStringLiteral("imponibile delle righe: 100,00\r")));
        EXPECT_TRUE(m.text.contains(QStringLiteral("totale del riepilogo IVA: 122,00\r")));
        EXPECT_TRUE(m.text.contains(QStringLiteral("totale documento: 150,00\r")));
        if (!si) {
            EXPECT_EQ(w.IDImportato, -1);
            // After No the wizard stays on its last page, so the user can still go back on the
            // decision or close.
            EXPECT_EQ(w.PageControl1->currentIndex(), 4);
            EXPECT_EQ(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")).first(), prima);
            continue;
        }
        ASSERT_GT(w.IDImportato, 0);
        // The total is stored as the file has it, 150, and is not worked out again as 100 + 22;
        // the taxable amount and the tax keep the file's own figures.
        EXPECT_EQ(tabella(QStringLiteral("SELECT TOTALEDOCUMENTO, TOTALEIMPONIBILE, TOTALEIVA FROM FATTURECAR WHERE ID = %1")
                              .arg(w.IDImportato)),
                  QStringList{QStringLiteral("150|100|22")});
    }
}

TEST_F(ImportFtXML, FornitoreTrovatoBloccatoOSenzaCodiceIva)
{
    FileFattura f = fileNormale();
    // The file writes this number with country IT, as testoFile does for any seller. The supplier
    // below holds it in PIESTERA and not in PI, so the search has to look there too.
    f.pivaCedente = QStringLiteral("DE811907980");
    sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, PIESTERA, CODIVAABITUALE) VALUES ('3000', 'Estero GmbH', 'DE811907980', 22)"));
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        EXPECT_EQ(w.FornitoreSelezionato(), QStringLiteral("3000"));
        EXPECT_TRUE(w.ButtonAvanti1->isEnabled());
        // The form is never shown in this test, so isVisible() would be false for any control;
        // isVisibleTo tells whether it would be seen if the form were.
        EXPECT_FALSE(w.GroupNuovoFornitore->isVisibleTo(&w));
    }
    // Two blocked suppliers with the VAT number: none listed.
    sql(QStringLiteral("UPDATE FORNITO SET BLOCCO = 1 WHERE CODICE = '3000'"));
    // Here the number is in PI, while supplier 3000 has it in PIESTERA: the two blocked suppliers
    // are found by different fields and neither may be listed.
    sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, PI, BLOCCO) VALUES ('3001', 'Estero 2', 'DE811907980', 1)"));
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        EXPECT_TRUE(msg.texts().contains(QStringLiteral("ATTENZIONE: IL FORNITORE È PRESENTE IN ANAGRAFICA MA BLOCCATO")));
        EXPECT_EQ(w.DBGridFornitori->rowCount(), 0);
        EXPECT_TRUE(w.LabelFornitoreBloccato->isVisibleTo(&w));
        // With nobody listed the user is offered a new supplier, and "Avanti" stays disabled until
        // there is one to import on.
        EXPECT_TRUE(w.GroupNuovoFornitore->isVisibleTo(&w));
        EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
    }
    // A supplier without habitual VAT code.
    sql(QStringLiteral("UPDATE FORNITO SET CODIVAABITUALE = NULL WHERE CODICE = '2000'"));
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(fileNormale()));
    EXPECT_TRUE(w.LabelSenzaCodIva->isVisibleTo(&w));
    // The button can be clicked, and the check runs on the click: the message comes and the page
    // does not change.
    w.ButtonAvanti1->click();
    EXPECT_TRUE(msg.texts().contains(QStringLiteral("Errore: bisogna assegnare un codice iva abituale al fornitore")));
    EXPECT_EQ(w.PageControl1->currentIndex(), 0);
}

TEST_F(ImportFtXML, RiconoscimentoCodiciIvaECassa)
{
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (5, 22, 'Iva 22 bis')"));
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (14, 10, 'Iva 10 bis')"));
    // Code 5 stands for 22 % in the priority list, so a line at 22 % must get 5 and not 22. The
    // habitual code 14 differs from both, which lets the log show when a line falls back on the
    // habitual code.
    sql(QStringLiteral("UPDATE FORNITO SET CODICIIVAPRIORITARI = '5,14', CODIVAABITUALE = 14 WHERE CODICE = '2000'"));
    FileFattura f = fileNormale();
    // One line for each outcome: 100,00 at 22 % found by its rate, 50,00 of reverse charge with
    // nature N6.2, and a line of amount 0 at 4 % which must leave no trace in the log.
    f.linee = {{QStringLiteral("Merce"), 1, 100, 22, {}},
               {QStringLiteral("Reverse"), 1, 50, 0, QStringLiteral("N6.2")},
               {QStringLiteral("Omaggio"), 1, 0, 4, {}}};
    const QString file = scrivi(f);
    for (const bool disabilitaN6 : {true, false}) {
        SCOPED_TRACE(disabilitaN6);
        // The row goes at each turn and comes back for the first one only, so the second turn runs
        // without the setting and not with another value of it.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'FTE_DisabilitaVerIVAN6'"));
        if (disabilitaN6) impostazione(QStringLiteral("FTE_DisabilitaVerIVAN6"), QStringLiteral("1"));
        nuovoModulo();
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        w.ButtonAvanti1->click();
        ASSERT_EQ(w.PageControl1->currentIndex(), 1);
        const QString log = w.MemoCodiciIVA->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("Riconoscimento con codici IVA = 5,14"))) << log.toStdString();
        EXPECT_EQ(w.Documento.Riga(0).CodiceIVA, 5);
        EXPECT_FALSE(log.contains(QStringLiteral("Omaggio")));
        EXPECT_EQ(log.contains(QStringLiteral(
                      "IVA inversione contabile non riconosciuta, verrà applicata IVA abituale - codice: 14")),
                  disabilitaN6);
        // With the check disabled the N6.2 line takes the habitual code 14 and the user may go on;
        // otherwise it stays without a code and blocks the page.
        EXPECT_EQ(w.ButtonAvanti2->isEnabled(), disabilitaN6);
        if (!disabilitaN6) {
            // Repeating the recognition needs an alternative code to give to what was not
            // recognised, so an empty field is refused with a message.
            w.EditCodIvaAlternativo->clear();
            w.ButtonRipetiRiconoscimento->click();
            EXPECT_TRUE(msg.texts().contains(QStringLiteral("Inserire un codice iva valido")));
        }
    }
    // A fund of 40,00 whose code is not recognised: the page stays.
    sql(QStringLiteral("UPDATE FORNITO SET CODICIIVAPRIORITARI = NULL, CODIVAABITUALE = 22 WHERE CODICE = '2000'"));
    nuovoModulo();
    f = fileNormale();
    f.cassa = 40;
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f, QStringLiteral("cassa.xml")));
    w.ButtonAvanti1->click();
    EXPECT_TRUE(w.GroupCodIvaCassa->isVisibleTo(&w));
    // The button is enabled here, unlike after an unrecognised line: the missing code of the fund
    // is found on the click and written as the last row of the log.
    w.ButtonAvanti2->click();
    EXPECT_TRUE(w.MemoCodiciIVA->toPlainText().endsWith(QStringLiteral("Cassa previdenziale Tipo iva mancante")));
    EXPECT_EQ(w.PageControl1->currentIndex(), 1);
    // Typing the code is not enough; the button puts it in the document as CodiceIVACassa, and
    // after that the same "Avanti" leads to the next page.
    w.EditCodIvaCassaPrev->setText(QStringLiteral("10"));
    w.ButtonRiconosciCassa->click();
    EXPECT_EQ(w.Documento.CodiceIVACassa, 10);
    w.ButtonAvanti2->click();
    EXPECT_EQ(w.PageControl1->currentIndex(), 2);
}

TEST_F(ImportFtXML, ScadenzeFatturaControQuelleDelFornitore)
{
    // An ASSERT in a lambda leaves the lambda and not the test, so after a failure here the checks
    // that follow still run and fail as well.
    auto finoAPagina4 = [&](warf::TImportFtXMLForm& w) {
        w.ButtonAvanti1->click();
        w.ButtonAvanti2->click();
        w.ButtonAvanti3->click();
        ASSERT_EQ(w.PageControl1->currentIndex(), 3);
    };
    // One text for different causes: the tests below meet it for a different number of instalments
    // and for a different modality alone.
    const QString nonCoincidono = QStringLiteral("LE SCADENZE PREVISTE DAL PAGAMENTO ASSEGNATO NON COINCIDONO CON QUELLE IN FATTURA");
    // Two instalments of 412,50 against the three of payment 4.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 4 WHERE CODICE = '2000'"));
    {
        FileFattura f;
        // At rate 0 with nature N2.2 there is no tax, so the total is 825,00 and the two
        // instalments of 412,50 cover it exactly. What differs from payment 4 is the number of
        // instalments, two against three.
        f.linee = {{QStringLiteral("Servizio"), 1, 825, 0, QStringLiteral("N2.2")}};
        f.pagamenti = {{QDate(2025, 4, 9), 412.5}, {QDate(2025, 5, 9), 412.5}};
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        finoAPagina4(w);
        EXPECT_EQ(w.ScadenzeFornitore().size(), 3);
        EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(), nonCoincidono);
        EXPECT_FALSE(w.ButtonAvanti4->isEnabled());
        w.RadioGroupPagamentoDiscrepanze->button(1)->click();
        EXPECT_TRUE(w.ButtonAvanti4->isEnabled());
        w.ButtonAvanti4->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 4);
        // The second choice keeps the instalments of the invoice, so the document must still have
        // its two and not the three worked out from the supplier's payment.
        EXPECT_EQ(w.Documento.Scadenze.size(), 2);
    }
    // Three instalments of a total of 100,07 as the file writes them
    // (33,35 + 33,36 + 33,36): the computed first one is 33,35 only to the
    // cent, and the instalments coincide.
    {
        nuovoModulo();
        FileFattura f;
        f.numero = QStringLiteral("CENT-1");
        // 100,07 / 3 is 33,3567, which rounds to 33,36; two of those are 66,72 and the first
        // instalment takes the rest, 33,35. In binary that difference need not be the same double
        // as the 33.35 read from the file, so an exact comparison could call equal instalments
        // different.
        f.linee = {{QStringLiteral("Servizio"), 1, 100.07, 0, QStringLiteral("N2.2")}};
        f.pagamenti = {{QDate(2025, 4, 10), 33.35}, {QDate(2025, 5, 10), 33.36}, {QDate(2025, 6, 10), 33.36}};
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        finoAPagina4(w);
        ASSERT_EQ(w.ScadenzeFornitore().size(), 3);
        EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(),
                  QStringLiteral("LE SCADENZE PREVISTE DAL PAGAMENTO ASSEGNATO COINCIDONO CON QUELLE IN FATTURA"))
            << w.MemoScadenzeVelmora->toPlainText().toStdString();
        EXPECT_TRUE(w.ButtonAvanti4->isEnabled());
        EXPECT_FALSE(w.PanelPagamentoDiscrepanze->isVisibleTo(&w));
    }
    // Equal instalments, MP05 in the file and MP12 for the supplier.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = 5 WHERE CODICE = '2000'"));
    nuovoModulo();
    // Both choices lead to an import, and differ in what they leave in the notes: 1 keeps the
    // invoice's instalments and marks the anomaly, 2 does not. Each turn has its own number, so
    // the second is not a document already acquired.
    for (const int scelta : {1, 2}) {
        SCOPED_TRACE(scelta);
        FileFattura f = fileNormale();
        f.numero = QStringLiteral("MP-%1").arg(scelta);
        // Date and amount still agree with payment 5; the modality alone must be enough for the
        // instalments not to coincide.
        f.pagamenti.first().modalita = QStringLiteral("MP05");
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
        finoAPagina4(w);
        EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(), nonCoincidono);
        w.RadioGroupPagamentoDiscrepanze->button(scelta)->click();
        w.ButtonAvanti4->click();
        w.ButtonConferma->click();
        ASSERT_GT(w.IDImportato, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
        const QStringList note = tabella(QStringLiteral("SELECT NOTE FROM FATTURECAR WHERE ID = %1").arg(w.IDImportato));
        EXPECT_EQ(note.first().startsWith(QStringLiteral("ANOMALIA SCADENZE")), scelta == 1) << note.first().toStdString();
    }
    // No payment anywhere.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = NULL WHERE CODICE = '2000'"));
    nuovoModulo();
    FileFattura f = fileNormale();
    // The supplier has lost its payment too, so there is nothing to compare and no choice to
    // offer: the page stops until the supplier is given one.
    f.pagamenti.clear();
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    finoAPagina4(w);
    EXPECT_EQ(w.EditPagamentoEsitoConfrontoScadenze->text(),
              QStringLiteral("Impossibile procedere: si prega di specificare il tipo pagamento in anagrafica fornitore"));
    EXPECT_FALSE(w.ButtonAvanti4->isEnabled());
}

TEST_F(ImportFtXML, ConfermaImportaEDocumentoGiaAcquisito)
{
    FileFattura f = fileNormale();
    // 20 characters, the most the schema admits: stored whole with
    // ModoContabScad "1".
    f.numero = QStringLiteral("E/2025/NORD/00001234");
    const QString file = scrivi(f);
    // Returns a value, so it can use EXPECT but not ASSERT, which returns nothing. The messages
    // leave through the parameter because the object that collects them ends with the lambda.
    auto importa = [&](QStringList& messaggi) {
        plat::ScriptedMessages msg;
        // The second import finds the instalments of the first: its notice.
        plat::ModalDriver drv([](plat::Form& form) { form.setModalResult(plat::mrOk); });
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        w.ButtonAvanti1->click();
        w.ButtonAvanti2->click();
        w.ButtonAvanti3->click();
        EXPECT_TRUE(w.ButtonAvanti4->isEnabled()) << w.EditPagamentoEsitoConfrontoScadenze->text().toStdString();
        w.ButtonAvanti4->click();
        // Just before "Conferma" the count must be that of the imports already finished, 0 on the
        // first call and 1 on the second: going through the pages writes no invoice.
        EXPECT_TRUE(tabella(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR WHERE CODICEFORNITORE = '2000'")).first() ==
                    QString::number(nImportate));
        w.ButtonConferma->click();
        messaggi = msg.texts();
        EXPECT_EQ(w.modalResult(), plat::mrOk);
        return w.IDImportato;
    };
    QStringList messaggi;
    const int primo = importa(messaggi);
    ASSERT_GT(primo, 0);
    // Has to be raised between the two calls, as the count checked inside importa depends on it.
    ++nImportate;
    EXPECT_FALSE(messaggi.contains(QStringLiteral("Documento già acquisito")));
    EXPECT_EQ(tabella(QStringLiteral("SELECT NDOCUMENTO, TIPODOCUMENTO FROM FATTURECAR WHERE ID = %1").arg(primo)),
              QStringList{QStringLiteral("E/2025/NORD/00001234|FTA")});
    nuovoModulo();
    const int secondo = importa(messaggi);
    // The same document is announced but not barred: the second import goes through and gets a
    // higher ID.
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Documento già acquisito")));
    EXPECT_GT(secondo, primo);

    // The alternative code changed and the wizard closed unimported.
    nuovoModulo();
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        w.ButtonAvanti1->click();
        w.EditCodIvaAlternativo->setText(QStringLiteral("10"));
        // "Chiudi" gives mrCancel and close() ends the form as the modal loop would. The changed
        // code must be stored even though no invoice was imported.
        w.ButtonChiudi2->click();
        EXPECT_EQ(w.modalResult(), plat::mrCancel);
        EXPECT_TRUE(w.close());
    }
    nuovoModulo();
    plat::ScriptedMessages msg;
    warf::TImportFtXMLForm w(nullptr, &dm(), file);
    // The wizard opens with the 10 typed in the one before, read back through a fresh data module.
    EXPECT_EQ(w.EditCodIvaAlternativo->text(), QStringLiteral("10"));
}

TEST_F(ImportFtXML, FileDiDueFattureImportaQuellaScelta)
{
    FileFattura f = fileNormale();
    f.corpi = 2;
    plat::ScriptedMessages msg;
    QString avviso;
    // The driver must be in place before the form, because the choice between the two bodies is
    // asked inside its constructor. Each modal form that opens overwrites avviso, so it is checked
    // right after the opening and before the import.
    plat::ModalDriver drv([&](plat::Form& form) {
        avviso = form.caption();
        // Found by object name, so the same driver also serves forms without this box, which are
        // just accepted.
        if (auto* s = form.findChild<QSpinBox*>(QStringLiteral("SpinCorpo"))) s->setValue(2);
        form.setModalResult(plat::mrOk);
    });
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    EXPECT_EQ(avviso, QStringLiteral("Scelta fattura"));
    EXPECT_EQ(w.Documento.Numero, QStringLiteral("FT-77-2"));
    EXPECT_EQ(w.Documento.Riga(0).Descrizione, QStringLiteral("Merce & C. 2"));
    importaFinoAConferma(w);
    ASSERT_GT(w.IDImportato, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
    // The query has no filter on the ID on purpose: a single row proves that the first body was
    // not imported along with the second.
    EXPECT_EQ(tabella(QStringLiteral("SELECT F.NDOCUMENTO, R.DESCRIZIONE FROM FATTURECAR F JOIN RIGHEFATTURECAR R ON "
                                     "R.CODICEFATTURA = F.ID"))
                  .join(QLatin1Char('/')),
              QStringLiteral("FT-77-2|Merce & C. 2"));
}


// Files as they arrive: one written by our own writer (a sales invoice
// with a descriptive line, a fund line of the agents, withholding, stamp,
// an exempt line and three instalments) from the supplier to the company,
// and hand-made ones with a signature block and with an attachment in
// Base64. Each reaches "Conferma" and is written whole.
TEST_F(ImportFtXML, FileDelNostroScrittoreFirmatiOConAllegato)
{
    // Gives the program a code for rate 0 with nature N4. It goes into the supplier's priority
    // list below, so that the exempt line of our writer's invoice finds it.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, CLASSSP2017) VALUES (17, 0, 'Esente art.10', 'N4')"));
    sql(QStringLiteral("UPDATE FORNITO SET CODICIIVAPRIORITARI = '17' WHERE CODICE = '2000'"));
    TFTE_Documento scritto;
    DocumentoOrdinarioProva(scritto);
    // The sample is a sales invoice, so the parties are turned round: the seller becomes supplier
    // 2000 and the buyer, just below, the company.
    scritto.Cedente.IdCodice = scritto.Cedente.CodiceFiscale = QStringLiteral("09876540015");
    // Replaced whole before being filled, so that no field of the sample's customer remains next
    // to the company's data.
    scritto.Cessionario = TFTE_Cessionario{};
    scritto.Cessionario.IdCodice = QStringLiteral("01234567890");
    scritto.Cessionario.Denominazione = QStringLiteral("Ditta Prova");
    scritto.Cessionario.Indirizzo = QStringLiteral("VIA GARIBALDI");
    scritto.Cessionario.NumeroCivico = QStringLiteral("10");
    scritto.Cessionario.CAP = QStringLiteral("57123");
    scritto.Cessionario.Comune = QStringLiteral("LIVORNO");
    scritto.Cessionario.Provincia = QStringLiteral("LI");
    scritto.Cessionario.Nazione = QStringLiteral("IT");
    scritto.Cessionario.CodiceDestinatario = QStringLiteral("0000000");
    const QString nostro = dir.path() + QStringLiteral("/nostro.xml");
    ASSERT_TRUE(scritto.SalvaXML(nostro));

    FileFattura firmato = fileNormale();
    firmato.numero = QStringLiteral("FIRMATA-1");
    firmato.firma = true;
    FileFattura allegato = fileNormale();
    allegato.numero = QStringLiteral("ALLEGATO-1");
    allegato.allegato = true;
    // Two payment blocks, character references in the line's text.
    FileFattura blocchi = fileNormale();
    blocchi.numero = QStringLiteral("BLOCCHI-1");
    // testoFile adds no escaping, so the references reach the file as written and the reader has
    // to decode them: one decimal, &#232; for "è", and two hexadecimal ones for the curly quotes.
    blocchi.linee.first().descrizione = QStringLiteral("Caff&#232; &#x201C;tost.&#x201D;");
    // Two halves of 122 in separate blocks: a reader that stopped at the first block would find
    // one instalment of 61,00 instead of two.
    blocchi.pagamenti = {{QDate(2025, 4, 10), 61, QStringLiteral("MP12")}, {QDate(2025, 5, 10), 61, QStringLiteral("MP12")}};
    blocchi.blocchiPagamento = true;
    // righe holds the amounts of the rows picked by the query below, joined by bars in row order;
    // rate is the number of due dates expected in SCADFOR.
    const struct Caso {
        QString file, numero, righe;
        int rate;
        QString descrizione;   // of the first line, when checked
    } casi[] = {
        // The agents' fund line carries its contribution in its data, at 0.
        {nostro, QStringLiteral("2024/15"), QStringLiteral("171|0|29"), 3, {}},
        {scrivi(firmato, QStringLiteral("firmata.xml")), QStringLiteral("FIRMATA-1"), QStringLiteral("100"), 1, {}},
        {scrivi(allegato, QStringLiteral("allegato.xml")), QStringLiteral("ALLEGATO-1"), QStringLiteral("100"), 1, {}},
        {scrivi(blocchi, QStringLiteral("blocchi.xml")), QStringLiteral("BLOCCHI-1"), QStringLiteral("100"), 2,
         QString::fromUtf8("Caffè “tost.” & C. 1")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero.toStdString());
        nuovoModulo();
        plat::ScriptedMessages msg;
        plat::ModalDriver drv([](plat::Form& f) { f.setModalResult(plat::mrOk); });
        warf::TImportFtXMLForm w(nullptr, &dm(), c.file);
        ASSERT_TRUE(w.Letto()) << msg.texts().join(QLatin1Char('\n')).toStdString();
        // These files are complete and agree with the settings, so opening them must raise no
        // notice at all, not even for the signature or the attachment.
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('\n')).toStdString();
        importaFinoAConferma(w);
        ASSERT_GT(w.IDImportato, 0) << msg.texts().join(QLatin1Char('\n')).toStdString()
                                    << w.MemoCodiciIVA->toPlainText().toStdString();
        EXPECT_EQ(w.modalResult(), plat::mrOk);
        EXPECT_EQ(tabella(QStringLiteral("SELECT NDOCUMENTO, CODICEFORNITORE FROM FATTURECAR WHERE ID = %1").arg(w.IDImportato)),
                  QStringList{c.numero + QStringLiteral("|2000")});
        // AND binds before OR: the query takes the rows with an amount, and also those starting
        // with "Consegna" even at 0, which gives the middle value of "171|0|29". Other rows at 0
        // are left out.
        EXPECT_EQ(tabella(QStringLiteral("SELECT COALESCE(IMPORTO, 0) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1 "
                                         "AND COALESCE(IMPORTO, 0) <> 0 OR CODICEFATTURA = %1 AND DESCRIZIONE "
                                         "STARTING WITH 'Consegna' ORDER BY NRIGA")
                              .arg(w.IDImportato))
                      .join(QLatin1Char('|')),
                  c.righe);
        // The taxable total is the file's VAT summary.
        double imponibile = 0;
        // Added up from the document just read and not written as a constant, so the same check
        // serves our writer's invoice with several summary blocks and the files with one.
        for (const TFTE_RiepilogoIVA& r : w.Documento.RiepiloghiIVA()) imponibile += r.ImponibileImporto;
        EXPECT_EQ(tabella(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS NUMERIC(15,2)) FROM FATTURECAR WHERE ID = %1")
                              .arg(w.IDImportato)),
                  QStringList{warf::TestoNumeroLog(imponibile)});
        EXPECT_EQ(tabella(QStringLiteral("SELECT COUNT(*) FROM SCADFOR WHERE IDDOCUMENTO = %1").arg(w.IDImportato)),
                  QStringList{QString::number(c.rate)});
        if (!c.descrizione.isEmpty())
            EXPECT_EQ(tabella(QStringLiteral("SELECT FIRST 1 DESCRIZIONE FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1 "
                                             "ORDER BY NRIGA")
                                  .arg(w.IDImportato)),
                      QStringList{c.descrizione});
    }
}

// "Assegna Pag.Abit." stores the chosen payment in the supplier at once,
// before any "Conferma"; unless the accounting is the module's own the
// company's hooks decode the supplier's payment and counter-account (6, 8),
// search payments and accounts (5, 7) and normalise a typed account (10).
TEST_F(ImportFtXML, AssegnaPagamentoSubitoEHookDellaDitta)
{
    // Without a payment the "Assegna" button is enabled; the counter-account is there for the
    // second part, where its description is read.
    sql(QStringLiteral("UPDATE FORNITO SET CODICEPAGAMENTO = NULL, CONTROPARTITAABITUALE = '07010000001' WHERE CODICE = '2000'"));
    const QString file = scrivi(fileNormale());
    {
        plat::ScriptedMessages msg;
        warf::TImportFtXMLForm w(nullptr, &dm(), file);
        ASSERT_TRUE(w.ButtonAssegnaPagamento->isEnabled());
        QString richiesta;
        warf::FunzioneRicercaAzinel prima = warf::RicercaAzinelSostituibile();
        // Takes the place of the search window: it notes the query, answers payment 4 and returns
        // true as if the user had picked a row. It refers to local variables, so the previous
        // function is put back right after the click.
        warf::RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
            richiesta = r;
            risposta = QStringLiteral("4");
            return true;
        };
        w.ButtonAssegnaPagamento->click();
        warf::RicercaAzinelSostituibile() = prima;
        EXPECT_TRUE(richiesta.contains(QStringLiteral("PAGAMENT"))) << richiesta.toStdString();
        // Committed: another attachment reads it while the wizard is open.
        EXPECT_EQ(val(QStringLiteral("SELECT CODICEPAGAMENTO FROM FORNITO WHERE CODICE = '2000'")), QStringLiteral("4"));
        EXPECT_EQ(w.DBEditPagamento->text(), QStringLiteral("4"));
        // Once the supplier has a payment there is nothing left to assign, so the button goes off.
        EXPECT_FALSE(w.ButtonAssegnaPagamento->isEnabled());
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")), QStringLiteral("0"));
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('\n')).toStdString();
    }

    // The hooks echo what they receive; with "ModoContabScad" "1" the
    // module's own decoding and searches.
    ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("HookProva.so")));
    // The ID is the number of the hook: 6 and 8 decode, 5 and 7 search, 10 normalises. The two
    // functions of the library answer with what they are given, so the text in a field shows
    // whether the hook was used.
    for (const auto& [n, funzione] : {std::pair{"5", "Eco"}, std::pair{"6", "EcoDecodifica"}, std::pair{"7", "Eco"},
                                      std::pair{"8", "EcoDecodifica"}, std::pair{"10", "Eco"}})
        sql(QStringLiteral("INSERT INTO CHIAMATEESTERNE (ID, STATUS, NOMEDLL, NOMEFUNZIONE) VALUES (%1, '1', 'HookProva.dll', "
                           "'%2')")
                .arg(QLatin1String(n), QLatin1String(funzione)));
    // Has to stay loaded while chiamata() is used, because ultima points into this library.
    plat::SiblingLibrary prova;   // the hooks' library, to read the last call it received
    ASSERT_TRUE(prova.load(QStringLiteral("HookProva.dll")));
    const auto ultima = prova.function<const char* (*)()>("UltimaChiamata");
    ASSERT_NE(ultima, nullptr);
    auto chiamata = [&] { return QString::fromUtf8(ultima()); };
    // This description is for the module's own decoding; with the hooks active the text comes from
    // the library instead.
    sql(QStringLiteral("INSERT INTO PCONTI (CODICE, MASTRO, CONTO, SOTTOCONTO, DESCRIZIONE, TIPO) VALUES ('07010000001', "
                       "'07', '010', '000001', 'Acquisti merce', 3)"));
    auto descrizioni = [&](warf::TImportFtXMLForm& w) {
        // The descriptions once the selection pauses.
        QElapsedTimer t;
        t.start();
        // The texts are filled in by an event some time after the opening, so events must be
        // processed while waiting. After three seconds the loop gives up and the comparison fails
        // on the empty text instead of hanging.
        while (w.StaticPagamentoFor->text().isEmpty() && t.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        return w.StaticPagamentoFor->text() + QLatin1Char('|') + w.StaticContropartitaFor->text();
    };
    // In mode "0" the hooks decode, and their answers start with "R:"; in mode "1" the
    // descriptions come from PAGAMENT and PCONTI, payment 4 being the one assigned in the first
    // part.
    for (const auto& [modo, attese] : {std::pair{"0", "R:4|R:070100000"}, std::pair{"1", "Tre rate|Acquisti merce"}}) {
        SCOPED_TRACE(modo);
        sql(QStringLiteral("UPDATE TABX SET TESTO = '%1' WHERE NOME = 'ModoContabScad'").arg(QLatin1String(modo)));
        nuovoModulo();
        // The unique_ptr owns the module while dm() holds a plain pointer to it, so the pointer is
        // cleared at the end of each turn, before the module is destroyed. The wizard lives in the
        // inner block and is gone by then.
        auto az = std::make_unique<warf::TDataModuleAzinel>(dm().SlotContesto);
        dm().ModuloAzinel = az.get();
        plat::ScriptedMessages msg;
        QStringList ricerche;   // the module's own searches
        warf::FunzioneRicercaAzinel prima = warf::RicercaAzinelSostituibile();
        warf::RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
            ricerche << (r.contains(QStringLiteral("PAGAMENT")) ? QStringLiteral("PAGAMENT") : QStringLiteral("?"));
            // The answer 3 differs from the 5 typed in the field, so the result tells who replied:
            // 5 is the hook's echo, 3 is this search.
            risposta = QStringLiteral("3");
            return true;
        };
        {
            warf::TImportFtXMLForm w(nullptr, &dm(), file);
            EXPECT_EQ(descrizioni(w), QLatin1String(attese));
            // modo is a plain character pointer; going through std::string compares the text and
            // not the addresses.
            const bool hook = modo == std::string("0");
            const QString u = QString::number(utente);
            // The new supplier's searches and the typed account.
            w.EditPagamentoAbituale->setText(QStringLiteral("5"));
            w.ButtonPagamento->click();
            EXPECT_EQ(w.EditPagamentoAbituale->text(), hook ? QStringLiteral("5") : QStringLiteral("3"));
            if (hook) {
                EXPECT_EQ(chiamata(), QStringLiteral("Eco|") + u + QStringLiteral("|5"));
                w.EditControPartitaAbituale->setText(QStringLiteral("0701"));
                w.ButtonControPartita->click();
                EXPECT_EQ(chiamata(), QStringLiteral("Eco|") + u + QStringLiteral("|0701"));
                w.EditControPartitaAbituale->setText(QStringLiteral("0702"));
                // setText does not emit editingFinished, so the signal is sent by hand to stand
                // for the user leaving the field.
                emit w.EditControPartitaAbituale->editingFinished();
                EXPECT_EQ(chiamata(), QStringLiteral("Eco|") + u + QStringLiteral("|0702"));
                EXPECT_TRUE(ricerche.isEmpty()) << ricerche.join(QLatin1Char(',')).toStdString();
            } else {
                // Here prima is the hook's last call and hides the saved search function of the
                // outer scope, which is put back after this block.
                const QString prima = chiamata();
                EXPECT_EQ(ricerche, QStringList{QStringLiteral("PAGAMENT")});
                w.EditControPartitaAbituale->setText(QStringLiteral("0702"));
                emit w.EditControPartitaAbituale->editingFinished();
                EXPECT_EQ(chiamata(), prima);
            }
        }
        warf::RicercaAzinelSostituibile() = prima;
        dm().ModuloAzinel = nullptr;
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// A seller not in the register: the new-supplier group, "Crea fornitore"
// with the usual VAT code and payment, then the import on that supplier.
TEST_F(ImportFtXML, NuovoFornitoreFinoAllImport)
{
    impostazione(QStringLiteral("Mastro1For"), QStringLiteral("04010"));
    sql(QStringLiteral("INSERT INTO PCONTI (CODICE, MASTRO, CONTO, DESCRIZIONE, TIPO) VALUES ('04010', '04', '010', "
                       "'Fornitori Italia', 2)"));
    FileFattura f = fileNormale();
    // No supplier has this VAT number, so the wizard lists nobody and offers the new-supplier
    // group.
    f.pivaCedente = QStringLiteral("11223344556");
    plat::ScriptedMessages msg;
    // Tells the forms apart by type: the general new-supplier form is cancelled, the wizard's own
    // one gets code F900 and the second entry of the ledger accounts, and the others are accepted.
    // The two special cases must come before the general answer, which would close them unfilled.
    plat::ModalDriver drv([](plat::Form& form) {
        if (auto* c = dynamic_cast<warf::TNuovoCliForForm*>(&form)) return c->ButtonCancel->click();
        if (auto* d = dynamic_cast<warf::TImportFtXMLInsForForm*>(&form)) {
            d->EditCodice->setText(QStringLiteral("F900"));
            d->ComboMastroConto->setCurrentIndex(1);
            return d->ButtonOk->click();
        }
        form.setModalResult(plat::mrOk);
    });
    warf::TImportFtXMLForm w(nullptr, &dm(), scrivi(f));
    EXPECT_TRUE(w.GroupNuovoFornitore->isVisibleTo(&w));
    EXPECT_FALSE(w.ButtonAvanti1->isEnabled());
    EXPECT_EQ(w.EditPi->text(), QStringLiteral("11223344556"));
    // Account, VAT code and payment are not in the file, so the user types them before creating
    // the supplier; 22 and 5 are looked for in its row at the end.
    w.EditControPartitaAbituale->setText(QStringLiteral("07010000001"));
    w.EditCodIvaAbituale->setText(QStringLiteral("22"));
    w.EditPagamentoAbituale->setText(QStringLiteral("5"));
    w.ButtonCreaFornitore->click();
    EXPECT_TRUE(msg.texts().contains(QStringLiteral("Fornitore inserito"))) << msg.texts().join(QLatin1Char('\n')).toStdString();
    // The new supplier becomes the selected one without reopening the wizard: the group disappears
    // and "Avanti" opens, as for a supplier found at the start.
    EXPECT_EQ(w.FornitoreSelezionato(), QStringLiteral("F900"));
    EXPECT_FALSE(w.GroupNuovoFornitore->isVisibleTo(&w));
    EXPECT_TRUE(w.ButtonAvanti1->isEnabled());
    importaFinoAConferma(w);
    ASSERT_GT(w.IDImportato, 0) << msg.texts().join(QLatin1Char('\n')).toStdString();
    // The join shows in one row that the invoice hangs on the new supplier and where its data come
    // from: number and name from the file, VAT code and payment from the fields typed.
    EXPECT_EQ(tabella(QStringLiteral("SELECT F.CODICEFORNITORE, R.PI, R.RAGSOC, R.CODIVAABITUALE, R.CODICEPAGAMENTO FROM "
                                     "FATTURECAR F JOIN FORNITO R ON R.CODICE = F.CODICEFORNITORE WHERE F.ID = %1")
                          .arg(w.IDImportato)),
              QStringList{QStringLiteral("F900|11223344556|Tessiture Riunite S.r.l.|22|5")});
}

// Escape on every page closes the wizard as "Chiudi" does: nothing
// imported, the alternative code and the window's place kept for the next
// one, which opens where the last one was.
TEST_F(ImportFtXML, EscapeSuOgniPaginaChiudeSenzaImportare)
{
    const QString file = scrivi(fileNormale());
    // Written as "left,top,width,height", in the order in which the query on STOPOS1 joins its
    // columns, so that the two can be compared as text.
    auto geometria = [](plat::Form& f) { return QStringLiteral("%1,%2,%3,%4").arg(f.left()).arg(f.top()).arg(f.width()).arg(f.height()); };
    QString dove;   // where the last wizard was closed
    for (int pagina = 0; pagina < 5; ++pagina) {
        SCOPED_TRACE(pagina);
        nuovoModulo();
        plat::ScriptedMessages msg;
        // Stays -1 if the driver never gets hold of the wizard, and the check on the page then
        // fails instead of passing unnoticed.
        int aperta = -1;
        int risultato = plat::mrNone;
        {
            warf::TImportFtXMLForm w(nullptr, &dm(), file);
            if (pagina > 0) EXPECT_EQ(geometria(w), dove);
            // Runs while showModal is waiting, so the clicks and the key reach a wizard that is
            // really open. Other modal forms met on the way are accepted and do not count as the
            // wizard.
            plat::ModalDriver drv([&](plat::Form& f) {
                if (&f != &w) return f.setModalResult(plat::mrOk);
                QPushButton* avanti[] = {w.ButtonAvanti1, w.ButtonAvanti2, w.ButtonAvanti3, w.ButtonAvanti4};
                // One "Avanti" for each page to leave: none for page 0, all four for page 4.
                for (int p = 0; p < pagina; ++p) avanti[p]->click();
                aperta = w.PageControl1->currentIndex();
                // A value for each page, 10 to 14, and a place and width that change as well: what
                // is found afterwards can only come from this closing and not from the turn
                // before.
                w.EditCodIvaAlternativo->setText(QString::number(10 + pagina));
                w.setBounds(61 + pagina, 40 + pagina, w.width() + pagina, w.height());
                dove = geometria(w);
                // The key goes where a real one would, to the widget with the focus, if it is
                // inside the wizard; the form itself takes it when nothing in it has the focus.
                QWidget* fuoco = QApplication::focusWidget() && w.isAncestorOf(QApplication::focusWidget())
                                     ? QApplication::focusWidget()
                                     : static_cast<QWidget*>(&w);
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(fuoco, &esc);
            });
            risultato = w.showModal();
            EXPECT_EQ(w.IDImportato, -1);
        }
        EXPECT_EQ(aperta, pagina);
        EXPECT_EQ(risultato, plat::mrCancel);
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")), QStringLiteral("0"));
        // The place is kept for each user and window; 181 is the number of this one.
        EXPECT_EQ(val(QStringLiteral("SELECT POSX || ',' || POSY || ',' || DIMX || ',' || DIMY FROM STOPOS1 WHERE "
                                     "CODICESITUAZIONE = 181 AND CODICEUTENTE = %1")
                          .arg(utente)),
                  dove);
        nuovoModulo();
        warf::TImportFtXMLForm dopo(nullptr, &dm(), file);
        EXPECT_EQ(dopo.EditCodIvaAlternativo->text(), QString::number(10 + pagina));
    }
}


// The invoice editor's entry: a user who reads only is refused before the
// wizard opens; a full user imports and the entry answers the new invoice.
TEST_F(ImportFtXML, LaVoceDellEditorRifiutaChiSoloLeggeERendeLaFattura)
{
    // ApriFinestra finds the wizard through the register, so the entry has to be there before the
    // first opening.
    warf::RegistraImportFtXML();
    const QString file = scrivi(fileNormale());
    // The restricted user goes first: the refusal leaves no invoice, so the counts expected are 0
    // and then 1.
    for (const int u : {utenteRistretto, utente}) {
        SCOPED_TRACE(u);
        warf::TDataModuleLert modulo(contesto(u));
        // The request wants the address of a pointer to the base class, so a variable of that type
        // is needed, and it must last until ApriFinestra returns.
        warf::TDataModuleBase* base = &modulo;
        warf::TRichiestaApertura r;
        r.SlotModulo = &base;
        r.Valori[QStringLiteral("NomeFile")] = file;
        plat::ScriptedMessages msg;
        bool mostrata = false;
        // mostrata turns true only if the form that opens is the wizard, which is how a refusal
        // before opening is told from one made inside it.
        plat::ModalDriver drv([&](plat::Form& f) {
            auto* w = dynamic_cast<warf::TImportFtXMLForm*>(&f);
            if (!w) return f.setModalResult(plat::mrOk);
            mostrata = true;
            importaFinoAConferma(*w);
        });
        // True for both users: the entry exists and has answered, even by refusing. Whether an
        // invoice came out of it is told by Scelto.
        EXPECT_TRUE(warf::ApriFinestra(warf::FinestreFatture::ImportFtXML(), r));
        EXPECT_EQ(mostrata, u == utente);
        EXPECT_EQ(r.Scelto, u == utente);
        const QString importate = val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR"));
        if (u == utenteRistretto) {
            EXPECT_EQ(msg.texts(), QStringList{warf::kUtenteNonAbilitato});
            EXPECT_EQ(importate, QStringLiteral("0"));
        } else {
            EXPECT_EQ(importate, QStringLiteral("1"));
            // The caller gets the ID of the new invoice through the request's values; the table
            // holds one row, so the query needs no filter.
            EXPECT_EQ(r.Valori[QStringLiteral("IDFattura")].toString(), val(QStringLiteral("SELECT ID FROM FATTURECAR")));
        }
    }
}

} // namespace
