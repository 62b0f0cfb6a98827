// The electronic invoice of a stored sales invoice: header and parties by a
// table of invoices, the added lines and the summary, the payments, and
// every composed file against the official schemas.
#include "ArchivioFTE.h"

#include "documents/core/lert/DMLert.h"
#include "einvoicing/sales/ComposizioneFTE.h"
#include "einvoicing/sales/RegoleFTE.h"
#include "framework/print/SessioneStampa.h"
#include "platform/db/Statement.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using fte_prova::ArchivioFTE;

// The invoice-discount lines without a wording of the company's.
TEST(RegoleFTE, ScontoInFatturaSenzaDicitura)
{
    // One summary row of 1000,10 at 22 % and a discount of 5 %. The call also changes the rows it
    // is given: the discount is taken off the taxable amount of the row it belongs to, which is
    // why the list is not const.
    QList<TFTE_RiepilogoIVA> riepiloghi(1);
    riepiloghi[0].AliquotaIVA = 22;
    riepiloghi[0].ImponibileImporto = 1000.10;
    const QList<TFTE_Riga> righe = warf::fte::RigheScontoInFattura(5, QString(), riepiloghi);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].Descrizione, QStringLiteral("SCONTO INCONDIZIONATO 5,00 PERCENTO"));
    // 50,005 rounded half away from zero.
    EXPECT_DOUBLE_EQ(righe[0].PrezzoTotale, -50.01);
    // 1000,10 - 50,01: the taxable amount falls by the rounded discount that stands on the line,
    // so lines and summary still agree to the cent.
    EXPECT_DOUBLE_EQ(riepiloghi[0].ImponibileImporto, 950.09);
    // A discount of 0 percent adds no line at all, rather than a line of zero.
    EXPECT_TRUE(warf::fte::RigheScontoInFattura(0, QString(), riepiloghi).isEmpty());
}

// An empty fixture of its own, so that these tests run under their own suite name while using the
// helpers of ArchivioFTE.
class ComposizioneFTE : public ArchivioFTE {};

TEST_F(ComposizioneFTE, TestataEParti)
{
    // With this setting a customer outside the European Union gets a fixed VAT number in place of
    // the stored one. US1 shows the replacement, AT1 that a customer of the Union keeps its own
    // number.
    impostazione(QStringLiteral("FTE_PIAutomaticaCliExtraUE"), QStringLiteral("1"));
    // ES1 and ES2 differ in the country's name alone. Without a name the prefix of the VAT number
    // decides the country, even in lower case, and the buyer becomes Italian; with a name the
    // country code ES stands.
    cliente(QStringLiteral("ES1"), QStringLiteral("CODICEPAESE = 'ES', PIESTERA = 'it09876543210'"));
    cliente(QStringLiteral("ES2"), QStringLiteral("CODICEPAESE = 'ES', PIESTERA = 'it09876543210', NAZIONE = 'Regno di Spagna'"));
    cliente(QStringLiteral("DE1"), QStringLiteral("CODICEPAESE = 'DE', PIESTERA = 'DE123456789', CAP = 'D-80331', INDIRIZZO = 'Marienplatz 1'"));
    cliente(QStringLiteral("US1"), QStringLiteral("CODICEPAESE = 'US', PIESTERA = '123456789'"));
    cliente(QStringLiteral("AT1"), QStringLiteral("CODICEPAESE = 'AT', PIESTERA = 'ATU12345678', CAP = '1010'"));
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* cliente;
        const char* altro;
        bool valido;  // the checks admit it: written and validated; else refused
        std::function<void(const TFTE_Documento&)> verifica;
    };
    // Each case changes one thing on the same plain invoice, a row of 100 at 22 %, and checks only
    // what that change touches. T10 and T01 both end as TD01. The extra columns are SQL text that
    // fattura appends to its UPDATE, so an empty string leaves the invoice as it is.
    const Caso casi[] = {
        {"nota di credito", "NCV", "1000", "", true,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::TD04); }},
        {"TD24", "T24", "1000", "", true,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::TD24); }},
        {"TD10 sconosciuto", "T10", "1000", "", true,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::TD01); }},
        {"tipo vuoto", "T01", "1000", "", true,
         [](const TFTE_Documento& d) {
             EXPECT_EQ(d.TipoDocumento, TFTE_TipoDocumento::TD01);
             EXPECT_EQ(d.Divisa, QStringLiteral("EUR"));
             EXPECT_EQ(d.Cedente.Denominazione, QStringLiteral("Azienda Prova Srl"));
         }},
        {"spagnolo con partita italiana", "FTV", "ES1", "", false,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Cessionario.Nazione, QStringLiteral("IT")); }},
        {"spagnolo di Spagna", "FTV", "ES2", "", false,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Cessionario.Nazione, QStringLiteral("ES")); }},
        {"CAP tedesco", "FTV", "DE1", "", true,
         [](const TFTE_Documento& d) {
             // A foreign postcode does not go in the CAP, which becomes 00000; here it is put in
             // front of the street so that it is not lost.
             EXPECT_EQ(d.Cessionario.Indirizzo, QStringLiteral("D-80331 Marienplatz 1"));
             EXPECT_EQ(d.Cessionario.CAP, QStringLiteral("00000"));
             EXPECT_EQ(d.Cessionario.IdCodice, QStringLiteral("DE123456789"));
         }},
        {"extra UE automatico", "FTV", "US1", "", true,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Cessionario.IdCodice, QStringLiteral("OO 99999999999")); }},
        {"UE non automatico", "FTV", "AT1", "", true,
         [](const TFTE_Documento& d) {
             EXPECT_EQ(d.Cessionario.IdCodice, QStringLiteral("ATU12345678"));
             EXPECT_EQ(d.Cessionario.CAP, QStringLiteral("00000"));
         }},
        {"TD17 cedente fornitore", "T17", "1000", "CEDENTE_PREST_DIVERSO = '2000'", true,
         [](const TFTE_Documento& d) {
             // On a TD17 the supplier named in CEDENTE_PREST_DIVERSO takes the seller's place,
             // with its own name, VAT number and tax regime. The TD23 case below names no
             // supplier, and the company stays the seller.
             EXPECT_EQ(d.Cedente.Denominazione, QStringLiteral("Fornitori Srl"));
             EXPECT_EQ(d.Cedente.IdCodice, QStringLiteral("09876540015"));
             EXPECT_EQ(d.Cedente.RegimeFiscale, TFTE_RegimeFiscale::RF01);
         }},
        {"TD16 con l'emittente come cedente", "T16", "1000",
         "CEDENTE_PREST_DIVERSO = '2000', NOTE = '<TD16EMITTENTE_COME_CEDENTE>Integrazione'", true,
         [](const TFTE_Documento& d) {
             // The marker at the start of the note outweighs CEDENTE_PREST_DIVERSO, which is
             // filled here too: the company remains the seller. The marker itself is removed, and
             // what follows it becomes the last line.
             EXPECT_EQ(d.Cedente.Denominazione, QStringLiteral("Azienda Prova Srl"));
             EXPECT_EQ(d.Righe().last().Descrizione, QStringLiteral("Integrazione"));
         }},
        {"TD23 senza fornitore", "T23", "1000", "", true,
         [](const TFTE_Documento& d) { EXPECT_EQ(d.Cedente.Denominazione, QStringLiteral("Azienda Prova Srl")); }},
        {"causale aggiuntiva", "FTV", "1000", "NOTE = '<xml.causale: Gara 7/2025> al piano'", true,
         [](const TFTE_Documento& d) {
             // The text between the colon and the closing bracket becomes the additional reason,
             // without the blank after the colon. The rest of the note keeps its leading blank and
             // is still a descriptive line, and no part of the marker may reach any line.
             EXPECT_EQ(d.CausaleAggiuntiva, QStringLiteral("Gara 7/2025"));
             const TFTE_Riga& nota = d.Righe().last();
             EXPECT_EQ(nota.Descrizione, QStringLiteral(" al piano"));
             EXPECT_TRUE(nota.Descrittiva);
             for (const TFTE_Riga& r : d.Righe()) EXPECT_FALSE(r.Descrizione.contains(QLatin1Char('<')));
         }},
        {"bollo minuscolo", "FTV", "1000", "BOLLO = 'bollo'", true,
         [](const TFTE_Documento& d) { EXPECT_FALSE(d.BolloVirtuale); }},
        {"bollo", "FTV", "1000", "BOLLO = 'Bollo'", true,
         [](const TFTE_Documento& d) {
             // The stamp duty depends on the exact spelling 'Bollo': the case above, in lower
             // case, leaves it off.
             EXPECT_TRUE(d.BolloVirtuale);
             EXPECT_DOUBLE_EQ(d.ImportoBollo, 2.0);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = fattura(QLatin1String(c.tipo), QLatin1String(c.cliente), QLatin1String(c.altro));
        rigaFT(id, 1, QStringLiteral("Merce"), 100);
        auto d = componi(id);
        // The document is checked as composed, before saving, so these checks hold for the refused
        // cases as well.
        c.verifica(*d);
        // Refused by our checks (an Italian buyer without province, a VAT
        // number whose prefix is another country's): never written for the
        // schema to refuse.
        if (c.valido) scriviEValida(*d);
        else EXPECT_FALSE(d->SalvaXMLOrdinaria(inst.companyFolder() + QStringLiteral("rifiutata.xml")));
    }
}

TEST_F(ComposizioneFTE, ScontoInFatturaERiepiloghi)
{
    // The wording replaces the default one, and its <PERCSCONTO> is filled with the percentage in
    // two decimals and a decimal comma, 4,00.
    impostazione(QStringLiteral("FTE_ScontiInFattura"), QStringLiteral("Sconto <PERCSCONTO>% in fattura"));
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"), QStringLiteral("PERCSCONTO = 4"));
    rigaFT(id, 1, QStringLiteral("Merce A"), 500, 22);
    rigaFT(id, 2, QStringLiteral("Merce B"), 300, 10);
    auto d = componi(id);
    // Two rows of the invoice plus one discount line for each VAT rate: 4 % of 500 is 20 at 22 %,
    // 4 % of 300 is 12 at 10 %. The discount lines follow the rows, in the order of the summary.
    ASSERT_EQ(d->NumeroRighe(), 4);
    EXPECT_EQ(d->Riga(2).Descrizione, QStringLiteral("Sconto 4,00% in fattura"));
    EXPECT_DOUBLE_EQ(d->Riga(2).PrezzoTotale, -20.0);
    EXPECT_DOUBLE_EQ(d->Riga(2).AliquotaIVA, 22.0);
    EXPECT_DOUBLE_EQ(d->Riga(3).PrezzoTotale, -12.0);
    ASSERT_EQ(d->NumeroRiepiloghiIVA(), 2);
    // The summary holds the amounts after the discount: 500 - 20 = 480 and 300 - 12 = 288. The tax
    // is worked out on these, 105,60 and 28,80, and the document total is 902,40.
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(0).ImponibileImporto, 480.0);
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(1).ImponibileImporto, 288.0);
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(0).Imposta, 105.6);
    EXPECT_DOUBLE_EQ(d->ImportoTotaleDocumento, 480 + 105.6 + 288 + 28.8);
    scriviEValida(*d);
}

TEST_F(ComposizioneFTE, SpeseBancarieSecondoIlCriterio)
{
    // The charge is written as a line of this article, whose description gives the line its text.
    articolo(QStringLiteral("SPB"), QString());
    impostazione(QStringLiteral("FTE_CodArtSpeseBancarie"), QStringLiteral("SPB"));
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA) VALUES (5, 4, 'Iva 4%', 'Aliquota 4%')"));
    // 800 at 4 % and 100 at 22 % set the two criteria apart: the row with the highest rate is not
    // the one with the largest amount. Were the larger amount also at the higher rate, both runs
    // would give the same result.
    for (bool piuAlta : {true, false}) {
        SCOPED_TRACE(piuAlta);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'CriterioCodIVASpese'"));
        // Dropping the module before the setting is written is enough, because dm() builds the
        // next one when componi first asks for it.
        nuovoModulo();
        if (piuAlta) impostazione(QStringLiteral("CriterioCodIVASpese"), QStringLiteral("1"));
        const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"), QStringLiteral("SPESEBANCARIE = 3.5"));
        rigaFT(id, 1, QStringLiteral("Merce A"), 800, 4);
        rigaFT(id, 2, QStringLiteral("Merce B"), 100, 22);
        auto d = componi(id);
        const TFTE_Riga& spese = d->Righe().last();
        EXPECT_EQ(spese.Descrizione, QStringLiteral("Descr SPB"));
        EXPECT_DOUBLE_EQ(spese.AliquotaIVA, piuAlta ? 22.0 : 4.0);
        // The charge of 3,50 is added to the summary row whose rate it takes. Under criterion 1
        // the 22 % row grows from 100 to 103,50 and still comes second; otherwise the 4 % row,
        // which comes first, grows from 800 to 803,50.
        EXPECT_DOUBLE_EQ(d->RiepilogoIVA(piuAlta ? 1 : 0).ImponibileImporto, piuAlta ? 103.5 : 803.5);
        scriviEValida(*d);
    }
}

TEST_F(ComposizioneFTE, EnasarcoImpostaENote)
{
    // The additional text of the line has three parts separated by CR LF, the middle one made of
    // blanks. Each part becomes a line of the invoice, except the blank one, which is dropped.
    sql(QStringLiteral("UPDATE LINEE SET TESTOINTEGRATIVOFE = 'Prima riga' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                       "'   ' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Ultima riga' WHERE NOME = 'FT1'"));
    // The ENASARCO amount is printed as stored, not worked out again from the percentage: 7,25 %
    // of these rows is nowhere near 812,40.
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"),
                              QStringLiteral("PERCENASARCO = 7.25, ENASARCO = 812.40, NOTE = 'Consegna al piano'"));
    rigaFT(id, 1, QStringLiteral("Provvigioni"), 10.25, 10);
    rigaFT(id, 2, QStringLiteral("Riga descrittiva"), 0, 10);
    // Without description: in the summary, never a line.
    rigaFT(id, 3, QString(), 50, 22);
    auto d = componi(id);
    QStringList descrizioni;
    for (const TFTE_Riga& r : d->Righe()) descrizioni << r.Descrizione;
    // This fixes the order of the added lines: first the invoice's rows, then ENASARCO, then the
    // note, and last the additional text of the line.
    EXPECT_EQ(descrizioni, QStringList({"Provvigioni", "Riga descrittiva",
                                        "TC07 - ENASARCO (7,25 %) pari ad un importo di euro 812,40",
                                        "Consegna al piano", "Prima riga", "Ultima riga"}));
    // Descriptive lines take the first summary row: the largest.
    EXPECT_TRUE(d->Riga(1).Descrittiva);
    // The row was stored with VAT code 10, yet it takes 22 % because the 50,00 without a
    // description puts that rate first in the summary, ahead of the 10,25.
    EXPECT_DOUBLE_EQ(d->Riga(1).AliquotaIVA, 22.0);
    EXPECT_TRUE(d->Riga(2).RigaEnasarco);
    ASSERT_EQ(d->NumeroRiepiloghiIVA(), 2);
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(1).ImponibileImporto, 10.25);
    // 10 % of 10,25 is 1,025, which must round up to 1,03.
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(1).Imposta, 1.03);
    scriviEValida(*d);
}

TEST_F(ComposizioneFTE, SoloRigheAZeroDannoUnRiepilogoAl22)
{
    // A row of price 0 gives the summary no amount, but the document still needs a summary row.
    // One at 22 % is added, and the descriptive row takes its rate although it was stored with
    // code 10.
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    rigaFT(id, 1, QStringLiteral("Solo descrizione"), 0, 10);
    auto d = componi(id);
    ASSERT_EQ(d->NumeroRiepiloghiIVA(), 1);
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(0).AliquotaIVA, 22.0);
    EXPECT_DOUBLE_EQ(d->Riga(0).AliquotaIVA, 22.0);
}

TEST_F(ComposizioneFTE, PagamentiConIbanDellaBancaOdelCliente)
{
    // Our bank's IBAN as printed, in groups of four: sent without the blanks.
    sql(QStringLiteral("UPDATE BANCHE SET IBAN = 'IT02 A030 1503 2000 0000 3517 230' WHERE CODICE = 7"));
    // The same two instalments on an invoice and on a credit note, where the transfer takes a
    // different account.
    for (const char* tipo : {"FTV", "NCV"}) {
        SCOPED_TRACE(tipo);
        const qint64 id = fattura(QLatin1String(tipo), QStringLiteral("1000"));
        rigaFT(id, 1, QStringLiteral("Merce"), 100, 22);
        const QString numero = val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id));
        // The later instalment is written first, so the expected order, April before May, can come
        // only from the due dates. The two together make the total, 100 + 22 = 122. This one has
        // no payment mode of its own and gets MP05; the other states MP01.
        rata(id, numero, QDate(2025, 5, 31), 61, QString(), 7);
        rata(id, numero, QDate(2025, 4, 30), 61, QStringLiteral("MP01"), 7);
        auto d = componi(id);
        ASSERT_EQ(d->NumeroPagamenti(), 2);
        const TFTE_RiepilogoPagamenti contanti = d->Pagamento(0), bonifico = d->Pagamento(1);
        EXPECT_EQ(contanti.ModalitaPagamento, TFTE_ModalitaPagamento::MP01);
        // Cash carries no IBAN, although the instalment names bank 7 like the other one.
        EXPECT_TRUE(contanti.IBAN.isEmpty());
        EXPECT_EQ(bonifico.ModalitaPagamento, TFTE_ModalitaPagamento::MP05);
        EXPECT_EQ(bonifico.CondizioniPagamento, TFTE_CondizioniPagamento::TP02);
        EXPECT_EQ(bonifico.CodicePagamento, QStringLiteral("3 Bonifico 30 gg"));
        // On an invoice the money comes to us, so the IBAN is that of our bank; on a credit note
        // it goes back to the customer, so the customer's IBAN is sent.
        EXPECT_EQ(bonifico.IBAN, QLatin1String(tipo) == QLatin1String("NCV") ? QStringLiteral("IT60X0542811101000000654321")
                                                                                : QStringLiteral("IT02A0301503200000003517230"));
        scriviEValida(*d);
    }
}

} // namespace

namespace {

// The rows of a print session, which lays them out itself: they stand in
// for the invoice's rows, in page order, and a descriptive one keeps its
// article code and discounts.
TEST_F(ComposizioneFTE, RigheDaUnaSessioneDiStampa)
{
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    // This row must not appear in the result. Its amount of 999 would also show in the summary if
    // the invoice's rows were read along with those of the session.
    rigaFT(id, 1, QStringLiteral("Riga della fattura"), 999, 22);
    warf::TSessioneStampa sessione(dm().Contesto());
    sessione.PreparaTabella(
        QStringLiteral("ST_FT_R"),
        QStringLiteral("CREATE TABLE ST_FT_R (CODICESESSIONE INTEGER, NPAGINA INTEGER, NRIGA INTEGER, "
                       "CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), DESCRIZIONE VARCHAR(255), "
                       "QUANTITA DECIMAL(15,4), UDM VARCHAR(5), PREZZOUNITARIO DECIMAL(15,4), SCONTO DECIMAL(15,4), "
                       "SCONTO2 DECIMAL(15,4), SCONTO3 DECIMAL(15,4), IMPORTO DECIMAL(15,4), CODIVA INTEGER, "
                       "RIFDDT INTEGER, RIFMOVORD INTEGER)"));
    // The code ties the rows to this session: it fills CODICESESSIONE below and is what componi
    // receives to find them.
    const QString codice = QString::number(sessione.Codice());
    plat::Statement st(&sessione.Database(), &sessione.Transazione());
    // Written out of order on purpose: page 2 first, then the second and the first row of page 1.
    // Only sorting by page and then by row gives the sequence expected below. The descriptive row
    // has quantity, price and amount 0 but a discount of 5.
    for (const char* r : {"(%1, 2, 1, 'ART1', 'Seconda pagina', 1, 'PZ', 50, 0, 0, 0, 50, 10)",
                          "(%1, 1, 2, 'ART1', 'Nota descrittiva', 0, NULL, 0, 5, 0, 0, 0, 10)",
                          "(%1, 1, 1, 'ART1', 'Prima pagina', 2, 'PZ', 100, 0, 0, 0, 200, 22)"}) {
        st.setSql(QStringLiteral("INSERT INTO ST_FT_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, DESCRIZIONE, "
                                 "QUANTITA, UDM, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA) VALUES ") +
                  QString::fromLatin1(r).arg(codice));
        st.execute();
    }
    // Confirmed after the last insert and before componi, which reads the rows through the
    // documents module and not through this session.
    sessione.Conferma();
    auto d = componi(id, codice);
    QStringList descrizioni;
    for (const TFTE_Riga& r : d->Righe()) descrizioni << r.Descrizione;
    EXPECT_EQ(descrizioni, QStringList({"Prima pagina", "Nota descrittiva", "Seconda pagina"}));
    EXPECT_EQ(d->Riga(1).CodiceValore, QStringLiteral("ART1"));
    EXPECT_DOUBLE_EQ(d->Riga(1).Sconto1, 5.0);
    // Its own code is 10; as a descriptive row it takes the rate of the first summary row, where
    // 200 at 22 % comes before 50 at 10 %.
    EXPECT_DOUBLE_EQ(d->Riga(1).AliquotaIVA, 22.0);
    ASSERT_EQ(d->NumeroRiepiloghiIVA(), 2);
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(0).ImponibileImporto, 200.0);
    scriviEValida(*d);
}

} // namespace

namespace {

// Article-15 amounts: a code that matches no summary row adds its own, the
// deduction is subtracted from it; the series' code wins over the setting.
TEST_F(ComposizioneFTE, Articolo15AggiungeIlSuoRiepilogo)
{
    // The setting points to code 22, which the summary already has. If it won over the code of the
    // line, the amounts would join that row and no second one would appear.
    impostazione(QStringLiteral("FTE_CodIVABollo"), QStringLiteral("22"));
    impostazione(QStringLiteral("FTE_DicituraArt15Add"), QStringLiteral("Spese anticipate"));
    impostazione(QStringLiteral("FTE_DicituraArt15Det"), QStringLiteral("Anticipo restituito"));
    sql(QStringLiteral("UPDATE LINEE SET CODICEIVAART15 = 15 WHERE NOME = 'FT1'"));
    // 30 is the amount to add and 10 the deduction. They stay two separate lines, the second one
    // negative, but share one summary row of 30 - 10 = 20.
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"), QStringLiteral("ARTICOLO15A = 30, ARTICOLO15B = 10"));
    rigaFT(id, 1, QStringLiteral("Merce"), 100, 22);
    auto d = componi(id);
    ASSERT_EQ(d->NumeroRiepiloghiIVA(), 2);
    EXPECT_EQ(d->RiepilogoIVA(1).Natura, TFTE_Natura::N1);
    EXPECT_DOUBLE_EQ(d->RiepilogoIVA(1).ImponibileImporto, 20.0);
    EXPECT_EQ(d->RiepilogoIVA(1).RiferimentoNormativo, QStringLiteral("Escluso art. 15 DPR 633/72"));
    EXPECT_EQ(d->Riga(1).Descrizione, QStringLiteral("Spese anticipate"));
    EXPECT_DOUBLE_EQ(d->Riga(2).PrezzoTotale, -10.0);
    // 100 of goods, 22 of tax and 20 outside the tax make 142.
    EXPECT_DOUBLE_EQ(d->ImportoTotaleDocumento, 142.0);
    scriviEValida(*d);
}

// A row's transport note becomes its reference, except on a credit note.
TEST_F(ComposizioneFTE, RiferimentiDDTTranneSulleNoteDiCredito)
{
    // The call is qualified because the variable being declared has the same name and already
    // hides the method inside its own initialiser.
    const qint64 nota = ArchivioNote::nota(false, QStringLiteral("55"), QDate(2025, 3, 1));
    for (const char* tipo : {"FTV", "NCV"}) {
        SCOPED_TRACE(tipo);
        const qint64 id = fattura(QLatin1String(tipo), QStringLiteral("1000"));
        rigaFT(id, 1, QStringLiteral("Merce"), 100, 22);
        sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = %1 WHERE CODICEFATTURA = %2").arg(nota).arg(id));
        auto d = componi(id);
        const bool credito = QLatin1String(tipo) == QLatin1String("NCV");
        EXPECT_EQ(d->Riga(0).NumeroDDT, credito ? QString() : QStringLiteral("55"));
        // The credit note must lose the reference in both places, on the row and in the document's
        // list of transport notes.
        EXPECT_EQ(d->RifDDT().size(), credito ? 0 : 1);
        scriviEValida(*d);
    }
}

} // namespace

namespace {

// The customer's order of a row: through the row's own order movement, or,
// without one, through the note's row with the same article, description
// and price; with the CIG switch the order number is also the CIG.
// Rules of the composition, each on an invoice of its own: the withholding
// taken off the total only under FTE_SottraiRitenuta, descriptive rows at
// price 0 left out under FTE_DisabilitaExpRigheDescr, the instalments of
// the line 'NO LINEA' among the payments.
TEST_F(ComposizioneFTE, RegoleDiTotaleRigheEPagamenti)
{
    // `prepara` adds what a case needs once the invoice and its first row exist, and may be null.
    // An ASSERT inside `verifica` leaves that function only, so the loop goes on with the next
    // case. The withholding cases expect 1000 + 220 = 1220, or 1220 - 200 = 1020 when it is
    // subtracted.
    const struct Caso {
        const char* nome;
        const char* impostazione;
        const char* valore;
        std::function<void(qint64 id, const QString& numero)> prepara;
        std::function<void(const TFTE_Documento&)> verifica;
    } casi[] = {
        {"ritenuta non sottratta", "FTE_SottraiRitenuta", "0", nullptr,
         [](const TFTE_Documento& d) { EXPECT_DOUBLE_EQ(d.ImportoTotaleDocumento, 1220); }},
        {"ritenuta sottratta", "FTE_SottraiRitenuta", "1", nullptr,
         [](const TFTE_Documento& d) { EXPECT_DOUBLE_EQ(d.ImportoTotaleDocumento, 1020); }},
        {"riga descrittiva a prezzo zero esclusa", "FTE_DisabilitaExpRigheDescr", "1",
         [this](qint64 id, const QString&) { rigaFT(id, 2, QStringLiteral("Consegna al piano"), 0, 22, 1, QString()); },
         [](const TFTE_Documento& d) {
             ASSERT_EQ(d.NumeroRighe(), 1);
             EXPECT_EQ(d.Righe().first().Descrizione, QStringLiteral("Merce"));
         }},
        {"riga descrittiva a prezzo zero esportata", "FTE_DisabilitaExpRigheDescr", "0",
         [this](qint64 id, const QString&) { rigaFT(id, 2, QStringLiteral("Consegna al piano"), 0, 22, 1, QString()); },
         [](const TFTE_Documento& d) { EXPECT_EQ(d.NumeroRighe(), 2); }},
        {"rata della linea NO LINEA", "FTE_SottraiRitenuta", "0",
         [this](qint64 id, const QString& numero) {
             // Written directly because rata() stores the line FT1. The document id, date and
             // number are those of the invoice; the line alone differs, and the instalment must
             // still be found.
             sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, "
                                "IDDOCUMENTO, DATASCADENZA, IMPORTORATA, CODICEPAGAMENTO) VALUES "
                                "(GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2025-03-05', '%1', 'NO LINEA', %2, "
                                "'2025-04-30', 1020, 3)")
                     .arg(numero)
                     .arg(id));
         },
         [](const TFTE_Documento& d) {
             ASSERT_EQ(d.NumeroPagamenti(), 1);
             EXPECT_DOUBLE_EQ(d.Pagamento(0).ImportoPagamento, 1020);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Only the setting of the current case is replaced; those of earlier cases stay.
        // FTE_SottraiRitenuta is therefore still 1 during the two descriptive-row cases, which is
        // why they look at the lines and not at the total.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1'").arg(QLatin1String(c.impostazione)));
        impostazione(QLatin1String(c.impostazione), QLatin1String(c.valore));
        nuovoModulo();
        // 1000,00 at 22 % with a withholding of 200,00.
        const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"),
                                  QStringLiteral("RITACC = 200, PERCRITACC = 20, CAUSALEPAG_RITACC = 'A'"));
        rigaFT(id, 1, QStringLiteral("Merce"), 1000, 22);
        if (c.prepara) c.prepara(id, val(QStringLiteral("SELECT NDOCUMENTO FROM FATTURE WHERE ID = %1").arg(id)));
        auto d = componi(id);
        c.verifica(*d);
    }
}

// A customer order with its number and no date gives its rows no order
// reference.
TEST_F(ComposizioneFTE, OrdineSenzaDataNessunRiferimento)
{
    impostazione(QStringLiteral("FTE_AbilitaExpRifOrd"), QStringLiteral("1"));
    const qint64 ordine = ArchivioNote::ordine();
    // The number is kept and only the date is cleared, so the date alone decides the result here.
    sql(QStringLiteral("UPDATE ORDC SET DATAORDINECLI = NULL, NUMEROORDINECLI = 'PO-78' WHERE ID = %1").arg(ordine));
    rigaOrdine(ordine, 1, QStringLiteral("ART1"), QStringLiteral("Merce"), 1, 100);
    sql(QStringLiteral("INSERT INTO MOVORD (ID, RIFIDDOC, CODICEARTICOLO) VALUES (901, %1, 'ART1')").arg(ordine));
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    rigaFT(id, 1, QStringLiteral("Merce"), 100, 22);
    // The row reaches the order in two steps: RIFMOVORD gives the movement 901, whose RIFIDDOC is
    // the order's id.
    sql(QStringLiteral("UPDATE RIGHE SET RIFMOVORD = 901 WHERE CODICEFATTURA = %1").arg(id));
    auto d = componi(id);
    EXPECT_TRUE(d->Riga(0).IdOrdineAcquisto.isEmpty());
    // The document's own list must stay empty too, not hold an entry with a number and no date.
    EXPECT_TRUE(d->RifOrdiniAcquisto().isEmpty());
}

TEST_F(ComposizioneFTE, RiferimentiOrdineDirettiOAttraversoLaNota)
{
    impostazione(QStringLiteral("FTE_AbilitaExpRifOrd"), QStringLiteral("1"));
    impostazione(QStringLiteral("FTE_AbilitaExpRifOrdCIG"), QStringLiteral("1"));
    const qint64 ordine = ArchivioNote::ordine();
    // The date is needed as well as the number: without it the order would give no reference at
    // all.
    sql(QStringLiteral("UPDATE ORDC SET DATAORDINECLI = '2025-01-20', NUMEROORDINECLI = 'PO-77' WHERE ID = %1").arg(ordine));
    rigaOrdine(ordine, 1, QStringLiteral("ART1"), QStringLiteral("Merce"), 1, 100);
    sql(QStringLiteral("INSERT INTO MOVORD (ID, RIFIDDOC, CODICEARTICOLO) VALUES (900, %1, 'ART1')").arg(ordine));
    const qint64 nota = ArchivioNote::nota(false, QStringLiteral("55"), QDate(2025, 3, 1));
    ArchivioNote::riga(false, nota, 1, QStringLiteral("ART1"), QStringLiteral("Merce"), 1, 100);
    // The invoice does not carry this link. A row that knows just its transport note must find the
    // note's row first and take the movement from there.
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = 900 WHERE CODICEDOCUMENTO = %1").arg(nota));

    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    rigaFT(id, 1, QStringLiteral("Merce"), 100, 22);
    rigaFT(id, 2, QStringLiteral("Merce"), 100, 22);
    rigaFT(id, 3, QStringLiteral("Altra merce"), 100, 22);
    // Row 1 has the movement itself. Rows 2 and 3 have the note only: row 2 equals the note's row,
    // while row 3 differs from it in the description and must stay without an order.
    sql(QStringLiteral("UPDATE RIGHE SET RIFMOVORD = 900 WHERE CODICEFATTURA = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = %1 WHERE CODICEFATTURA = %2 AND NRIGA > 1").arg(nota).arg(id));
    auto d = componi(id);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->Riga(i).IdOrdineAcquisto, QStringLiteral("PO-77"));
        EXPECT_EQ(d->Riga(i).DataOrdineAcquisto, QDate(2025, 1, 20));
        EXPECT_EQ(d->Riga(i).CodiceCIG, QStringLiteral("PO-77"));
    }
    EXPECT_TRUE(d->Riga(2).IdOrdineAcquisto.isEmpty());
    ASSERT_EQ(d->RifOrdiniAcquisto().size(), 1);
    // Both rows lead to the same order by different ways, so the document lists it once with the
    // two line numbers, not once for each row.
    EXPECT_EQ(d->RifOrdiniAcquisto().first().NumeriLinea, QList<qint32>({1, 2}));
    scriviEValida(*d);
}

// Through its transport note a row takes the earliest dated order among the
// note's rows of the same article, extension, description and price whose
// order holds that row too; an order without a date comes last. Rows of
// several notes in one invoice each look in their own note.
TEST_F(ComposizioneFTE, OrdineAttraversoLaNotaIlPiuVecchioDellaRigaUguale)
{
    impostazione(QStringLiteral("FTE_AbilitaExpRifOrd"), QStringLiteral("1"));
    struct Ordine {
        int movimento;
        const char* numero;
        QDate data;
    };
    // The earliest date belongs to the second order, so neither the lowest movement nor the first
    // order stored gives the expected answer.
    const Ordine ordini[] = {{900, "PO-20", QDate(2025, 1, 20)}, {901, "PO-10", QDate(2025, 1, 10)}, {902, "PO-XX", QDate()}};
    for (const Ordine& o : ordini) {
        const qint64 id = ArchivioNote::ordine(QStringLiteral("ORD"), QString::fromLatin1(o.numero));
        // In a Qt date format two single quotes stand for one literal quote, so the date comes out
        // already quoted for the SQL, while NULL goes in without quotes.
        sql(QStringLiteral("UPDATE ORDC SET DATAORDINECLI = %1, NUMEROORDINECLI = '%2' WHERE ID = %3")
                .arg(o.data.isValid() ? o.data.toString(QStringLiteral("''yyyy-MM-dd''")) : QStringLiteral("NULL"),
                     QLatin1String(o.numero))
                .arg(id));
        rigaOrdine(id, 1, QStringLiteral("ART1"), QStringLiteral("Merce"), 1, 100);
        // ART2 is a row of order PO-10 alone. The cases below use this to tell a movement that
        // points to an order from an order that really holds the row.
        if (o.movimento == 901) rigaOrdine(id, 2, QStringLiteral("ART2"), QStringLiteral("Altro"), 1, 50);
        sql(QStringLiteral("INSERT INTO MOVORD (ID, RIFIDDOC, CODICEARTICOLO) VALUES (%1, %2, 'ART1')").arg(o.movimento).arg(id));
    }
    // The first note: ART1 from every order, ART2 from the second one and
    // ART3 from the undated one (which has no such row); the second note:
    // ART2 from the first order, which has no ART2 row.
    const qint64 prima = ArchivioNote::nota(false, QStringLiteral("55"), QDate(2025, 3, 1));
    const qint64 seconda = ArchivioNote::nota(false, QStringLiteral("56"), QDate(2025, 3, 2));
    // The three equal ART1 rows are stored with the undated order first and the earliest last, so
    // taking the first match would give the wrong order.
    const struct {
        qint64 nota;
        const char* codice;
        const char* descrizione;
        double prezzo;
        int movimento;
    } righeNote[] = {{prima, "ART1", "Merce", 100, 902}, {prima, "ART1", "Merce", 100, 900}, {prima, "ART1", "Merce", 100, 901},
                     {prima, "ART2", "Altro", 50, 901},  {prima, "ART3", "Terzo", 30, 902},  {seconda, "ART2", "Altro", 50, 900}};
    // The numbering runs on across the two notes, 1 to 5 and then 6. The UPDATE names note and row
    // together, so each movement reaches the row just written.
    int n = 0;
    for (const auto& r : righeNote) {
        ArchivioNote::riga(false, r.nota, ++n, QString::fromLatin1(r.codice), QString::fromLatin1(r.descrizione), 1, r.prezzo);
        sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3")
                .arg(r.movimento)
                .arg(r.nota)
                .arg(n));
    }
    const struct {
        qint64 nota;  // 0: none
        const char* codice;
        const char* descrizione;
        double prezzo;
        const char* atteso;  // empty: no order reference
    } casi[] = {
        {prima, "ART1", "Merce", 100, "PO-10"},  // three orders: the earliest, the undated one last
        {prima, "ART2", "Altro", 50, "PO-10"},
        {seconda, "ART2", "Altro", 50, ""},     // its order holds no such row
        {prima, "ART3", "Terzo", 30, ""},       // nor does the undated one
        {prima, "ART1", "Merce", 99, ""},       // no row of the note at that price
        {prima, "ART1", "Merce ", 100, "PO-10"}, // trailing blanks compare equal
        {0, "ART1", "Merce", 100, ""},          // no note
        {prima, "ART1", "Merce", 100, "PO-10"}, // the same row twice
    };
    // All the cases are rows of one invoice, so a search that mixed the two notes would show: ART2
    // of the second note would find PO-10 through the first.
    const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"));
    n = 0;
    for (const auto& c : casi) {
        rigaFT(id, ++n, QString::fromLatin1(c.descrizione), c.prezzo, 22, 1, QString::fromLatin1(c.codice));
        // A case without a note leaves RIFDDT as rigaFT stored it.
        if (c.nota) sql(QStringLiteral("UPDATE RIGHE SET RIFDDT = %1 WHERE CODICEFATTURA = %2 AND NRIGA = %3").arg(c.nota).arg(id).arg(n));
    }
    auto d = componi(id);
    ASSERT_GE(d->NumeroRighe(), int(std::size(casi)));
    // Case i is line i of the document, because the rows were numbered in the order of the table;
    // the trace shows the row number, which starts at 1.
    for (int i = 0; i < int(std::size(casi)); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(d->Riga(i).IdOrdineAcquisto, QString::fromLatin1(casi[i].atteso));
        // Every reference expected here is to PO-10, so its date is the one value to compare; the
        // other rows must have no date either.
        EXPECT_EQ(d->Riga(i).DataOrdineAcquisto, *casi[i].atteso ? QDate(2025, 1, 10) : QDate());
    }
    scriviEValida(*d);
}

} // namespace

namespace {

// The letter-of-intent protocol goes on the lines of nature N3.5 under
// options 0 and 1, not under 2, and never on other natures.
TEST_F(ComposizioneFTE, ProtocolloIntentoSulleRigheN35)
{
    // The nature comes from CLASSSP2017, so the test adds a VAT code of its own at rate 0 with the
    // value N3.5.
    sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA, CLASSSP2017) "
                       "VALUES (83, 0, 'N.I. art.8', 'Non imponibile art. 8 c.1 lett. c', 'N3.5')"));
    for (int opzione : {0, 1, 2}) {
        SCOPED_TRACE(opzione);
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'FTE_OpzLetteraIntento'"));
        impostazione(QStringLiteral("FTE_OpzLetteraIntento"), QString::number(opzione));
        nuovoModulo();
        // The same protocol and date are on the invoice under every option, so a difference
        // between the runs comes from the setting.
        const qint64 id = fattura(QStringLiteral("FTV"), QStringLiteral("1000"),
                                  QStringLiteral("PROTOCOLLOESAGENZIAENTRATE = '21021311534123456-000001', "
                                                 "DATAPROTESAGENZIAENTRATE = '2025-01-10'"));
        rigaFT(id, 1, QStringLiteral("Esente"), 100, 83);
        rigaFT(id, 2, QStringLiteral("Imponibile"), 10, 22);
        auto d = componi(id);
        // Number and date go together: options 0 and 1 write both, and option 2 leaves both out
        // even on the N3.5 row.
        const bool protocollo = opzione != 2;
        EXPECT_EQ(d->Riga(0).ProtocolloIntento, protocollo ? QStringLiteral("21021311534123456-000001") : QString());
        EXPECT_EQ(d->Riga(0).DataIntento, protocollo ? QDate(2025, 1, 10) : QDate());
        // The taxable row of the same invoice stays without the protocol under all three options.
        EXPECT_TRUE(d->Riga(1).ProtocolloIntento.isEmpty());
    }
}

} // namespace
