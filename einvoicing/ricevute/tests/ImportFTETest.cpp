// A received invoice written as a purchase invoice: header, rows, fund row,
// stamp-duty account and instalments in the archive.
#include "ArchivioRicevute.h"

#include "einvoicing/ricevute/ImportFTE.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using ricevute_prova::ArchivioRicevute;

// Runs the import without a user: every form that opens is answered with OK and the texts are kept
// for the test to compare. The fixture has the same name as the function under test, hence the
// warf:: in front of each call to it.
class ImportFTE : public ArchivioRicevute {
protected:
    // Imports under scripted messages and notices: the texts shown land in
    // `avvisi`.
    int importa(const TFTE_Documento& d, const QString& tipo = QStringLiteral("FTA"),
                const QString& fornitore = QStringLiteral("2000"), qint64 acquisitiVisti = -1)
    {
        // Both objects must outlive the import, since they answer the messages and the modal forms
        // it opens.
        plat::ScriptedMessages msg;
        plat::ModalDriver drv([&](plat::Form& f) {
            // Only this kind of form leaves its text in `avvisi`; another form is closed with OK
            // and leaves no trace.
            if (auto* s = dynamic_cast<warf::TErroreSireloForm*>(&f)) avvisi << f.caption() + QStringLiteral(": ") + s->LabelAvviso->text();
            f.setModalResult(plat::mrOk);
        });
        const int id = warf::ImportFTE(dm(), d, fornitore, tipo, acquisitiVisti);
        // Message texts come after the texts of the forms, whatever the order on screen. When the
        // import raises, this line is not reached and its message texts are lost.
        avvisi << msg.texts();
        return id;
    }
    // Grows from one import to the next; a test that checks more than one outcome clears it in
    // between.
    QStringList avvisi;
};

// Thirteen words of nine letters and a last of ten: 130 characters, three
// rows of five, five and three words.
QString descrizioneLunga()
{
    // Five words and their four spaces take 49 characters and a sixth would bring the row to 59,
    // beyond the 50 of DESCRIZIONE. The rows therefore start at 0, 50 and 100, and the space at
    // each break is dropped.
    QStringList parole;
    for (int i = 0; i < 13; ++i) parole << QStringLiteral("parola%1x").arg(i, 2, 10, QLatin1Char('0'));
    parole.last() += QLatin1Char('z');
    return parole.join(QLatin1Char(' '));
}

// Each case builds a document, imports it as the given type and compares rows, header and
// instalments with the expected texts. The cases share one archive, date and supplier, so their
// numbers must differ: instalments already present for the same three would keep the new ones from
// being written.
TEST_F(ImportFTE, DocumentiScrittiConRigheTestataERate)
{
    // The stamp-duty settings hold for all the cases, but only the one with BolloVirtuale set has
    // an account on a row.
    impostazione(QStringLiteral("FTE_RiconosciN1Bollo"), QStringLiteral("1"));
    impostazione(QStringLiteral("FTE_ContoBollo"), QStringLiteral("05100000001"));
    impostazione(QStringLiteral("ValBolli"), QStringLiteral("2"));
    const QString lunga = descrizioneLunga();
    ASSERT_EQ(lunga.size(), 130);

    // The expected rows are in the column order of ArchivioRicevute::righe, with "-" for NULL.
    const struct Caso {
        const char* nome;
        // A function, so that each document is built only when its case runs.
        std::function<TFTE_Documento()> documento;
        const char* tipo;
        QStringList righe;
        // NDOCUMENTO|NOTE of the header; the instalments as
        // NUMERODOCUMENTO|LINEADOCUMENTO|NUMERORATA|TOTALERATE|IMPORTORATA|CODICEPAGAMENTO|TIPOPAGAMENTO|TIPODOC.
        QString testata;
        // Empty when the document carries no instalments: the import does not make one up from the
        // supplier's payment.
        QStringList rate;
    } casi[] = {
        {"numero di 20 caratteri, il massimo del tracciato",
         [] {
             // The number has exactly 20 characters, the width of NUMERODOCUMENTO in SCADFOR, and
             // must come through whole in both header and instalments. 60 and 62 make 122, the 100
             // of the line plus 22 % VAT. Payment 3 and type 2 come from the supplier, not from
             // the document.
             TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 2, 50)}, QStringLiteral("E/2025/NORD/00001234"));
             rata(d, 1, QDate(2025, 4, 30), 60);
             rata(d, 2, QDate(2025, 5, 31), 62);
             return d;
         },
         "FTA",
         {QStringLiteral("1|-|Merce|-|2|50|-|-|-|100|22|-")},
         QStringLiteral("E/2025/NORD/00001234|-"),
         {QStringLiteral("E/2025/NORD/00001234|FCAR1|1|2|60|3|2|0"),
          QStringLiteral("E/2025/NORD/00001234|FCAR1|2|2|62|3|2|0")}},
        {"quantità zero con e senza prezzo",
         [] {
             // With a price, quantity 0 is written as 1, so that quantity times price still gives
             // 7.8. Without a price the line is mere text: quantity, price and amount become NULL
             // and only the VAT code stays.
             TFTE_Documento d = documento({linea(QStringLiteral("Servizio"), 0, 7.80), linea(QStringLiteral("Nota"), 0, 0)},
                                          QStringLiteral("Q-1"));
             return d;
         },
         "FTA",
         {QStringLiteral("1|-|Servizio|-|1|7,8|-|-|-|7,8|22|-"), QStringLiteral("2|-|Nota|-|-|-|-|-|-|-|22|-")},
         QStringLiteral("Q-1|-"),
         {}},
        {"descrizione su tre righe",
         [&] {
             // Long values are cut to their columns: the article code to 20 characters, PEZZI to
             // PEZZ. The discount of 0.001 is left NULL though the column could hold it. The
             // amount stays 12, the line's own total of 3 x 4, with no discount taken off again.
             // The continuation rows carry nothing but number and description.
             TFTE_Riga r = linea(lunga, 3, 4);
             r.CodiceValore = QStringLiteral("CODICE-ARTICOLO-LUNGO-30-CARATT");
             r.UnitaMisura = QStringLiteral("PEZZI");
             r.Sconto1 = 10;
             r.Sconto2 = 0.001;
             r.Sconto3 = 5;
             return documento({r}, QStringLiteral("D-1"));
         },
         "FTA",
         {QStringLiteral("1|CODICE-ARTICOLO-LUNG|") + lunga.left(49) + QStringLiteral("|PEZZ|3|4|10|-|5|12|22|-"),
          QStringLiteral("2|-|") + lunga.mid(50, 49) + QStringLiteral("|-|-|-|-|-|-|-|-|-"),
          QStringLiteral("3|-|") + lunga.mid(100) + QStringLiteral("|-|-|-|-|-|-|-|-|-")},
         QStringLiteral("D-1|-"),
         {}},
        {"contributo cassa come ultima riga",
         [] {
             // The contribution of 25.60 is 4 % of 640. It becomes a row after the document's own
             // lines, with quantity 1 and the fund's VAT code 10 instead of the line's 22.
             TFTE_Documento d = documento({linea(QStringLiteral("Consulenza"), 1, 640)}, QStringLiteral("C-1"));
             d.ImportoContributoCassa = 25.60;
             d.AlCassa = 4;
             d.ImponibileCassa = 640;
             d.AliquotaIVACassa = 10;
             d.CodiceIVACassa = 10;
             return d;
         },
         "FTA",
         {QStringLiteral("1|-|Consulenza|-|1|640|-|-|-|640|22|-"),
          QStringLiteral("2|-|Contributo cassa previdenziale|-|1|25,6|-|-|-|25,6|10|-")},
         QStringLiteral("C-1|-"),
         {}},
        {"bollo virtuale sulla prima riga N1 pari a ValBolli, non su una maggiore",
         [] {
             // Three lines are N1, but the account goes to one row only: the 3 of Spese differs
             // from ValBolli, and the second Bollo comes after the account has been given to the
             // first.
             TFTE_Riga b = linea(QStringLiteral("Bollo"), 1, 2, 15);
             b.Natura = TFTE_Natura::N1;
             TFTE_Riga spese = linea(QStringLiteral("Spese"), 1, 3, 15);
             spese.Natura = TFTE_Natura::N1;
             TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 1, 100), spese, b, b}, QStringLiteral("B-1"));
             d.BolloVirtuale = true;
             return d;
         },
         "FTA",
         {QStringLiteral("1|-|Merce|-|1|100|-|-|-|100|22|-"), QStringLiteral("2|-|Spese|-|1|3|-|-|-|3|15|-"),
          QStringLiteral("3|-|Bollo|-|1|2|-|-|-|2|15|05100000001"), QStringLiteral("4|-|Bollo|-|1|2|-|-|-|2|15|-")},
         QStringLiteral("B-1|-"),
         {}},
        {"descrizione di 51 caratteri: 50 al più e una riga di seguito",
         [] {
             // The fifth word ends at character 51, one too many, and words are not split: the
             // break falls at the space before it, so the first row keeps 39 characters and the
             // whole word moves to the next.
             return documento({linea(QStringLiteral("parola00x parola01x parola02x parola03x parola04xyz"), 1, 5)},
                              QStringLiteral("L-1"));
         },
         "FTA",
         {QStringLiteral("1|-|parola00x parola01x parola02x parola03x|-|1|5|-|-|-|5|22|-"),
          QStringLiteral("2|-|parola04xyz|-|-|-|-|-|-|-|-|-")},
         QStringLiteral("L-1|-"),
         {}},
        {"nota di credito",
         [] {
             // A credit note keeps its amounts positive, in rows and instalments alike; what tells
             // it apart is TIPODOC, 1 here and 0 for the invoice above. 36.60 is 30 plus 22 %.
             TFTE_Documento d = documento({linea(QStringLiteral("Reso"), 1, 30)}, QStringLiteral("NC-1"));
             rata(d, 1, QDate(2025, 4, 30), 36.60);
             return d;
         },
         "NCA",
         {QStringLiteral("1|-|Reso|-|1|30|-|-|-|30|22|-")},
         QStringLiteral("NC-1|-"),
         {QStringLiteral("NC-1|FCAR1|1|1|36,6|3|2|1")}},
        {"pagamento diverso da quello in anagrafica",
         [] {
             // The flag alone is enough for the note in the header. No notice is shown to the
             // user, as the check on `avvisi` in the loop confirms.
             TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 1, 10)}, QStringLiteral("A-1"));
             d.AnomaliaPagamento = true;
             return d;
         },
         "FTA",
         {QStringLiteral("1|-|Merce|-|1|10|-|-|-|10|22|-")},
         QStringLiteral("A-1|ANOMALIA SCADENZE: ACQUISIZIONE CON DISCREPANZA TIPO PAGAMENTO TRA FATTURA ELETTRONICA E "
                        "PAGAMENTO IN ANAGRAFICA FORNITORE"),
         {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int id = importa(c.documento(), QLatin1String(c.tipo));
        // A refused import ends the whole test, since the checks below need a valid id.
        ASSERT_GT(id, 0) << avvisi.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(righe(id), c.righe);
        // Without a VAT summary in the document the header keeps the rows'
        // totals.
        EXPECT_EQ(tabella(QStringLiteral("SELECT F.TOTALEIMPONIBILE - (SELECT SUM(R.IMPORTO) FROM RIGHEFATTURECAR R "
                                         "WHERE R.CODICEFATTURA = F.ID AND R.CODIVA IS NOT NULL) FROM FATTURECAR F "
                                         "WHERE F.ID = %1")
                          .arg(id)),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(tabella(QStringLiteral("SELECT NDOCUMENTO, NOTE FROM FATTURECAR WHERE ID = %1").arg(id)),
                  QStringList{c.testata});
        EXPECT_EQ(tabella(QStringLiteral("SELECT NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, TOTALERATE, IMPORTORATA, "
                                         "CODICEPAGAMENTO, TIPOPAGAMENTO, TIPODOC FROM SCADFOR WHERE IDDOCUMENTO = %1 "
                                         "ORDER BY NUMERORATA")
                              .arg(id)),
                  c.rate);
        // Nothing clears `avvisi` in this loop, so a notice in one case makes the later ones fail
        // too; the first failure is the one to look at.
        EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(QLatin1Char('\n')).toStdString();
    }
}

// Covers the header fields that come from the fund, the withholding and the supplier. The
// apostrophe in the number is stored as an acute accent, P'1 becoming P´1, so a query on the
// stored number must use that form.
TEST_F(ImportFTE, TestataConCassaRitenutaEPagamentoDelFornitore)
{
    TFTE_Documento d = documento({linea(QStringLiteral("Parcella"), 1, 1000)}, QStringLiteral("P'1"));
    d.TipoCassa = TFTE_TipoCassa::TC22;
    d.AlCassa = 4;
    // 40 is 4 % of 1000, and the withholding below is 20 % of the same 1000, without the
    // contribution. The import stores these figures as given.
    d.ImportoContributoCassa = 40;
    d.ImponibileCassa = 1000;
    d.AliquotaIVACassa = 22;
    // No nature, because the fund has a rate: NATURAIVACASSAPREV is expected NULL, not an empty
    // text.
    d.NaturaCassa = TFTE_Natura::Nessuna;
    d.CodiceIVACassa = 22;
    d.RitenutaCassa = true;
    d.TipoRitenuta = TFTE_TipoRitenuta::RT01;
    d.AliquotaRitenuta = 20;
    d.ImportoRitenuta = 200;
    d.CausalePagamento = TFTE_CausalePagamento::A;
    const int id = importa(d);
    ASSERT_GT(id, 0);
    EXPECT_EQ(tabella(QStringLiteral("SELECT LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICEFORNITORE, TIPOCASSAPREV, "
                                     "ALCASSAPREV, IMPORTOCONTRIBUTOCASSAPREV, IMPONIBILECASSAPREV, NATURAIVACASSAPREV, "
                                     "CODICEIVACASSAPREV, RITENUTACASSAPREV, PERCRITACC, RITACC, CAUSALEPAG_RITACC, PAGAMENTO "
                                     "FROM FATTURECAR WHERE ID = %1")
                          .arg(id)),
              QStringList{QString::fromUtf8("FCAR1|10/03/2025|P´1|FTA|2000|TC22|4|40|1000|-|22|1|20|200|A|3")});
    // The import also writes to the supplier: the kind of withholding lands in FORNITO, not in the
    // invoice.
    EXPECT_EQ(val(QStringLiteral("SELECT TIPOPERSONA_RITACC FROM FORNITO WHERE CODICE = '2000'")), QStringLiteral("RT01"));
    // The totals were computed from the rows, the fund row among them.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1").arg(id)), QStringLiteral("2"));
    // The document has no VAT summary, so a total other than 0 can only have been computed during
    // the import.
    EXPECT_NE(val(QStringLiteral("SELECT COALESCE(TOTALEDOCUMENTO, 0) FROM FATTURECAR WHERE ID = %1").arg(id)), QStringLiteral("0"));
}

// Three imports that end without instalments, each for its own reason: some exist already, the
// supplier has no payment, or the import line is not set. The first two still write the invoice;
// the last writes nothing.
TEST_F(ImportFTE, SenzaLineaNienteSenzaPagamentoNessunaRataConRateEsistentiAvviso)
{
    TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 1, 10)}, QStringLiteral("X-1"));
    rata(d, 1, QDate(2025, 4, 30), 12.20);

    // An invoice already recorded for this date, number and supplier keeps
    // its instalments: the new invoice gets none, after the notice.
    sql(QStringLiteral("INSERT INTO SCADFOR (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, CODICEPERSONA, "
                       "NUMERORATA, IMPORTORATA) VALUES (GEN_ID(CODICEINTERNOSCADFORCOUNTER, 1), '2025-03-10', 'X-1', "
                       "'NO LINEA', '2000', 1, 12.20)"));
    // The existing instalment has another line, 'NO LINEA', and no IDDOCUMENTO, yet it is found:
    // date, number and supplier are what count.
    const int conAvviso = importa(d);
    ASSERT_GT(conAvviso, 0);
    EXPECT_EQ(avvisi, QStringList{QString::fromUtf8("Segnalazione: ATTENZIONE ANOMALIA. ESISTONO SCADENZE GIA´ ABBINATE ALLA "
                                                    "FATTURA NON CREATE ADESSO\rCONTROLLARE E GESTIRE MANUALMENTE")});
    // Counting by IDDOCUMENTO leaves out the instalment inserted above, which belongs to no
    // invoice id.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SCADFOR WHERE IDDOCUMENTO = %1").arg(conAvviso)), QStringLiteral("0"));
    avvisi.clear();

    // A supplier without payment: the invoice, no instalments.
    sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('2001', 'Senza pagamento')"));
    d.Numero = QStringLiteral("X-2");
    // The module's main transaction may have begun before the supplier 2001 was inserted; a new
    // module sees it.
    nuovoModulo();
    // The document still carries its instalment of 12.20, so the missing record is due to the
    // supplier's lack of a payment and not to an empty list.
    const int senzaPagamento = importa(d, QStringLiteral("FTA"), QStringLiteral("2001"));
    ASSERT_GT(senzaPagamento, 0);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SCADFOR WHERE IDDOCUMENTO = %1").arg(senzaPagamento)), QStringLiteral("0"));
    EXPECT_TRUE(avvisi.isEmpty());

    // No import line: nothing, silently.
    sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'FTE_LineaImport'"));
    const QString prima = val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR"));
    // A new module again, so that the setting just deleted is not still seen.
    nuovoModulo();
    d.Numero = QStringLiteral("X-3");
    EXPECT_EQ(importa(d), -1);
    EXPECT_EQ(importa(d, QStringLiteral("FTA"), QString()), -1);
    // Compared with the count taken before, as the two earlier imports have left their invoices in
    // the table.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR")), prima);
    EXPECT_TRUE(avvisi.isEmpty());
}

// The failure is placed on the second row on purpose: by then the header and a good first row have
// been handled, and none of it may remain.
TEST_F(ImportFTE, RigaRifiutataNonLasciaLaTestata)
{
    // A stamp-duty account longer than the rows' account column: the engine
    // refuses the second row.
    impostazione(QStringLiteral("FTE_RiconosciN1Bollo"), QStringLiteral("1"));
    impostazione(QStringLiteral("FTE_ContoBollo"), QStringLiteral("051000000012345"));
    // Must equal the amount of the Bollo line, here 2: otherwise the row would get no account,
    // nothing would be too long and the import would succeed. The decimal comma is accepted as
    // well as the plain "2" used above.
    impostazione(QStringLiteral("ValBolli"), QStringLiteral("2,00"));
    TFTE_Riga bollo = linea(QStringLiteral("Bollo"), 1, 2, 15);
    bollo.Natura = TFTE_Natura::N1;
    TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 1, 10), bollo}, QStringLiteral("R-1"));
    d.BolloVirtuale = true;
    rata(d, 1, QDate(2025, 4, 30), 12.20);
    QString testo;
    // If nothing is raised `testo` stays empty and the check on its beginning fails, so no
    // separate failure is needed after the call.
    try {
        importa(d);
    } catch (const warf::ErroreDocumento& e) {
        testo = e.text();
    }
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Errore interno durante la creazione delle righe:\r"))) << testo.toStdString();
    // The fixed opening is 49 characters long, so a text beyond 52 shows that a reason follows it.
    EXPECT_GT(testo.size(), 52);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR WHERE NDOCUMENTO = 'R-1'")), QStringLiteral("0"));
    // The Merce row fits its columns; that it is gone too shows that the rows are undone together,
    // not just the refused one.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEFATTURECAR")), QStringLiteral("0"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SCADFOR")), QStringLiteral("0"));
}

// Two users confirming the same file: while the first one's import holds
// the supplier the second is refused at once; once it is committed the
// second, told of none, is refused as already imported; a user told of it
// still imports it, as the wizard's notice lets him.
TEST_F(ImportFTE, LoStessoFileConfermatoDaDueUtentiSImportaUnaVolta)
{
    // The last argument of importa is the number of purchase invoices the user was told of; the
    // import compares it with what the archive holds by then.
    const TFTE_Documento d = documento({linea(QStringLiteral("Merce"), 1, 10)}, QStringLiteral("DUE-1"));
    auto conta = [&] { return val(QStringLiteral("SELECT COUNT(*) FROM FATTURECAR WHERE NDOCUMENTO = 'DUE-1'")); };
    {
        // A second connection plays the other user. It takes the module's own parameters, so that
        // both log in alike.
        plat::Database altro;
        altro.databaseName = inst.companyArchive();
        altro.params = dm().Contesto()->IBDatabase1.params;
        altro.connect();
        plat::Transaction tr(&altro);
        tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement s(&altro, &tr);
        // Sets the code to itself: the data do not change, but the engine keeps the supplier's
        // record locked for this transaction until it ends.
        s.setSql(QStringLiteral("UPDATE FORNITO SET CODICE = CODICE WHERE CODICE = '2000'"));
        s.execQuery();
        s.close();
        EXPECT_EQ(importa(d, QStringLiteral("FTA"), QStringLiteral("2000"), 0), -1);
        EXPECT_EQ(avvisi, QStringList{QStringLiteral("Documento in elaborazione da parte di un altro utente")});
        // Ending the transaction frees the supplier; without it the import below would be refused
        // as well.
        tr.rollback();
    }
    // The refusal left no header behind.
    EXPECT_EQ(conta(), QStringLiteral("0"));
    avvisi.clear();
    EXPECT_GT(importa(d, QStringLiteral("FTA"), QStringLiteral("2000"), 0), 0);
    EXPECT_TRUE(avvisi.isEmpty()) << avvisi.join(QLatin1Char('|')).toStdString();
    // Again 0 invoices seen, but the archive now holds one: the user decided on an outdated count
    // and is refused.
    EXPECT_EQ(importa(d, QStringLiteral("FTA"), QStringLiteral("2000"), 0), -1);
    EXPECT_EQ(avvisi, QStringList{QStringLiteral("Documento già acquisito")});
    EXPECT_EQ(conta(), QStringLiteral("1"));
    avvisi.clear();
    // With 1 seen and 1 present the user knew of the earlier invoice, so a second one with the
    // same number is written.
    EXPECT_GT(importa(d, QStringLiteral("FTA"), QStringLiteral("2000"), 1), 0);
    EXPECT_EQ(conta(), QStringLiteral("2"));
}

} // namespace

namespace {

// The figures of a received invoice agree in each way writers fill their
// total; a difference beyond a cent does not. The document adjustments
// become the two header discounts.
TEST(CifreImportazione, ConcordanzaDelleTreCifre)
{
    // One line of 1000 at 22 % in every document; what varies is the summary's taxable amount,
    // with its tax at 22 %, and the figures around it. This lets the lines, the summary and the
    // stated total be put at odds one at a time.
    auto documento = [](double totale, double sconto, double bollo, double ritenuta, double riepilogoImponibile) {
        TFTE_Documento d;
        TFTE_Riga r;
        r.PrezzoTotale = 1000;
        r.AliquotaIVA = 22;
        d.AggiungiRiga(r);
        d.AggiungiRiepilogoIVA({22, TFTE_Natura::Nessuna, 0, riepilogoImponibile, riepilogoImponibile * 0.22, {}, {}});
        d.ImportoTotaleDocumento = totale;
        d.ScontoMaggiorazione = sconto;
        // The sign decides the kind, negative for a discount and positive for a surcharge, while
        // the amount itself is kept positive. The percentage stays 0, so only the amount counts.
        if (std::fabs(sconto) > 0) d.ScontiDocumento = {{sconto > 0, 0, std::fabs(sconto)}};
        d.ImportoBollo = bollo;
        d.ImportoRitenuta = ritenuta;
        return d;
    };
    // The summary of 1000 gives 1220 with tax. An adjustment of -100 may be taken off that, giving
    // 1120, or be in the summary already, 900 plus 198 making 1098. Stamp duty and withholding
    // give 1220 + 2 - 200 = 1022. In the case of 1342 total and summary agree with each other,
    // 1100 plus 242, but the lines stop at 1000.
    const struct {
        const char* caso;
        TFTE_Documento d;
        bool concordano;
        double totale;
    } casi[] = {
        {"total of the summary", documento(1220, 0, 0, 0, 1000), true, 1220},
        {"a cent of difference", documento(1220.01, 0, 0, 0, 1000), true, 1220.01},
        {"two cents", documento(1220.02, 0, 0, 0, 1000), false, 1220.02},
        {"adjustment on the total only", documento(1120, -100, 0, 0, 1000), true, 1120},
        {"adjustment already in the summary", documento(1098, -100, 0, 0, 900), true, 1098},
        {"stamp duty and withholding in the total", documento(1022, 0, 2, 200, 1000), true, 1022},
        {"lines not in the summary", documento(1342, 0, 0, 0, 1100), false, 1342},
        {"no total in the file", documento(0, -100, 0, 0, 1000), true, 1120},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        const warf::TCifreFTE cifre = warf::CifreImportazione(c.d);
        EXPECT_EQ(cifre.Concordano, c.concordano);
        // Totale is the file's own figure even when it does not agree, as with 1220.02; only a
        // total of 0 is replaced by the computed one, 1220 - 100 = 1120.
        EXPECT_NEAR(cifre.Totale, c.totale, 1e-9);
    }

    // SC 50 % and MG 10 % of 1720,00, as amounts: 60 % is left, so the
    // second header discount is -20 on the first's 50.
    TFTE_Documento d;
    TFTE_Riga r;
    r.PrezzoTotale = 1720;
    d.AggiungiRiga(r);
    // Both percentages refer to the 1720 of the lines, while the second header discount applies to
    // what the first leaves. 1720 - 860 is 860, adding 172 gives 1032, and 1032 / 860 is 1.2: a
    // surcharge of 20 %, hence the minus sign.
    d.ScontiDocumento = {{false, 50, 860}, {true, 10, 172}};
    // The net of the two adjustments, -860 + 172; it has to change together with the list, as it
    // does below.
    d.ScontoMaggiorazione = -688;
    const warf::TScontiTestataFTE s = warf::ScontiTestataImportati(d);
    EXPECT_DOUBLE_EQ(s.PercSconto, 50);
    EXPECT_DOUBLE_EQ(s.Sconto2, -20);
    d.ScontiDocumento.removeLast();
    d.ScontoMaggiorazione = -860;
    // With the discount alone the first percentage accounts for the whole 860, and nothing is left
    // for the second.
    EXPECT_DOUBLE_EQ(warf::ScontiTestataImportati(d).Sconto2, 0);
}

} // namespace
