/*
 * Checks the VAT exemption rules of the document module: when an invoice may or should be exempt,
 * when stamp duty is due, and how much of a customer's plafond has been used, per year or per
 * letter. The tests write customers, invoices and delivery notes with SQL, then ask the module and
 * compare its result codes, totals and texts. Amounts sit right at the limits, so a changed
 * comparison or rounding shows up. Warning windows are answered by a ModalDriver, which also
 * counts them. Where data changes after the module has been in use, some tests commit its main
 * transaction before asking again.
 */
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "testing/core/TransazioniAttive.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

using namespace warf;

namespace {

// Lines FT1 (counts towards the plafond) and FT2 (does not), an invoice
// type and a credit-note type of each, exemption code 81.
class Esenzione : public Documenti {
protected:
    void SetUp() override
    {
        Documenti::SetUp();
        // The rate is 0, but the checks go by the code named in the setting CodiceIVAEsenzione
        // below, so the two 81s must stay the same.
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (81, 0, 'N.I. art.8')"));
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA) VALUES (22, 22)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, CONCORREPLAFONDLETTESIVA) VALUES ('FT1', 1)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, CONCORREPLAFONDLETTESIVA) VALUES ('FT2', 0)"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('FTV', 'FT1')"));
        // The 'N' makes this type a credit note: its rows are taken off the plafond used, and the
        // document itself is not checked.
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, FATTURANOTACREDITO) VALUES ('NCV', 'FT1', 'N')"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA) VALUES ('FTX', 'FT2')"));
        impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    }

    // An invoice with one row; returns its id.
    int fattura(const char* cliente, const char* data, const char* codiva, const char* importo,
                const char* linea = "FT1", const char* tipo = "FTV", const char* altro = "")
    {
        // Incremented before use, so the first invoice has id 1, and the header and its row share
        // the same number.
        ++id_;
        // altro holds two SQL values, already quoted and separated by a comma: the protocol and
        // the date of the letter. When it is empty both columns are left out and stay NULL. Its
        // first character is read directly, so it must not be a null pointer.
        sql(QStringLiteral("INSERT INTO FATTURE (ID, CODICECLIENTE, DATADOCUMENTO, LINEA, TIPODOCUMENTO%1) "
                           "VALUES (%2, '%3', '%4', '%5', '%6'%7)")
                .arg(*altro ? QStringLiteral(", PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE") : QString())
                .arg(id_)
                .arg(QLatin1String(cliente), QLatin1String(data), QLatin1String(linea), QLatin1String(tipo),
                     *altro ? QStringLiteral(", ") + QLatin1String(altro) : QString()));
        // VAT code and amount go in unquoted, so the amount needs a decimal point, as in
        // "999.991".
        sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODIVA, IMPORTO) VALUES (%1, 1, %2, %3)")
                .arg(id_)
                .arg(QLatin1String(codiva), QLatin1String(importo)));
        return id_;
    }
    QString s(int id) { return QString::number(id); }
    int id_ = 0;
};

} // namespace

TEST_F(Esenzione, ExemptionChecksOfAnInvoice)
{
    // Each customer serves one rule, which keeps the invoices of one case out of the plafond sum
    // of another.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND, DATAFINEESENZIONE) VALUES ('C1', 1000, '2024-06-30')"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND) VALUES ('C2', 1000)"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND) VALUES ('C3', 1000)"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND, DATAPROTESAGENZIAENTRATE) VALUES ('C4', 1000, '2024-09-01')"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND) VALUES ('C5', 500)"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND) VALUES ('C6', 500)"));
    const int dopoFine = fattura("C1", "2024-07-01", "81", "100");
    const int allaFine = fattura("C1", "2024-06-30", "81", "100");
    // This invoice is also dated after the customer's end date. It passes only because line FT2
    // does not count towards the plafond.
    const int altraLinea = fattura("C1", "2024-07-02", "81", "100", "FT2", "FTX");
    // Leaves 1000 - 999.991 = 0.009, less than a cent, so the next invoice of C2 gets no
    // suggestion. For C3 exactly 0.01 is left, and that is enough for one.
    fattura("C2", "2024-02-01", "81", "999.991");
    const int resto0009 = fattura("C2", "2024-03-01", "22", "10");
    fattura("C3", "2024-02-01", "81", "999.99");
    const int resto001 = fattura("C3", "2024-03-01", "22", "10");
    // The letter is dated 1 September and the invoice 1 May, so the letter is reported and then
    // ignored, with result 2 instead of 1.
    const int primaLettera = fattura("C4", "2024-05-01", "22", "10");
    const int oltrePlafond = fattura("C5", "2024-05-01", "81", "600");
    fattura("C5", "2023-12-31", "81", "600");  // last year: not in the sum
    const int notaCredito = fattura("C5", "2024-05-02", "81", "200", "FT1", "NCV");
    // Uses 500 out of 500: reaching the plafond is allowed, and only going beyond it is reported.
    const int usatoEsatto = fattura("C6", "2024-05-01", "81", "500");

    TDataModuleLert& dm = modulo();
    struct Caso {
        const char* nome;
        int id;
        // 0 means nothing to report, 1 an exemption wrongly applied or left out, and 2 a letter
        // that is dated too late and is ignored.
        int esito;
        QString messaggio;
    };
    const Caso casi[] = {
        {"exempt after the end date", dopoFine, 1,
         QStringLiteral("L'esenzione IVA non è più applicabile dopo il 30/06/2024 (data fine esenzione)")},
        {"exempt on the end date", allaFine, 0, QString()},
        {"line outside the plafond", altraLinea, 0, QString()},
        {"remaining 0.009 suggests nothing", resto0009, 0, QString()},
        {"remaining 0.01 suggests the exemption", resto001, 1, QStringLiteral("Al cliente andrebbe applicata l'esenzione IVA")},
        {"letter dated after the invoice", primaLettera, 2,
         QStringLiteral("Rilevata presenza lettera di esenzione con data successiva alla fattura corrente.\r\n"
                        "La procedura proseguirà normalmente ignorando tale esenzione")},
        {"plafond used up", oltrePlafond, 1,
         QStringLiteral("Il plafond disponibile non consente l'applicazione dell'esenzione IVA")},
        {"plafond used exactly to its amount", usatoEsatto, 0, QString()},
        {"credit notes are not checked", notaCredito, 0, QString()},
        {"no such invoice", 999, 0, QString()},
    };
    for (const Caso& c : casi) {
        // Starts with an old text, so the cases that expect an empty message also prove that the
        // call clears it.
        QString messaggio = QStringLiteral("vecchio");
        EXPECT_EQ(dm.CheckEsenzioneIVA(s(c.id), messaggio), c.esito) << c.nome;
        EXPECT_EQ(messaggio, c.messaggio) << c.nome;
    }
    // A credit note of the same year lowers the plafond used.
    EXPECT_DOUBLE_EQ(double(dm.TotalePlafondCumulato(QStringLiteral("C5"), QDate(2024, 5, 1))), 600);
    // The date is an inclusive limit within its own year. Up to 1 May only the 600 counts; up to
    // 31 December the credit note brings it to 600 - 200 = 400. The 600 of 2023 is in neither sum.
    EXPECT_DOUBLE_EQ(double(dm.TotalePlafondCumulato(QStringLiteral("C5"), QDate(2024, 12, 31))), 400);

    // Without the exemption code every check is off.
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("CodiceIVAEsenzione"), QString(), false));
    QString messaggio;
    EXPECT_EQ(dm.CheckEsenzioneIVA(s(dopoFine), messaggio), 0);
    EXPECT_DOUBLE_EQ(double(dm.TotalePlafondCumulato(QStringLiteral("C5"), QDate(2024, 12, 31))), 0);
}

TEST_F(Esenzione, StampDutyComparedToTheCent)
{
    // The limit is written with a decimal comma, while the amounts in the database use a point.
    impostazione(QStringLiteral("MinimoPerBollo"), QStringLiteral("77,47"));
    struct Caso {
        const char* importo;
        bool bollo;
        bool atteso;
    };
    // The check is true when the stamp on the invoice is in order. Above 77.47 a stamp is
    // required, so 77.48 without one fails, while 77.47 exactly needs none.
    const Caso casi[] = {{"77.60", false, false}, {"77.60", true, true}, {"77.40", false, true},
                         {"77.48", false, false}, {"77.47", false, true}};
    // All invoices are written first and their ids kept in the order of casi, so id[i] belongs to
    // casi[i] in the loop below.
    std::vector<int> id;
    for (const Caso& c : casi) {
        id.push_back(fattura("C1", "2024-05-01", "81", c.importo));
        if (c.bollo) sql(QStringLiteral("UPDATE FATTURE SET BOLLO = 'Bollo' WHERE ID = %1").arg(id.back()));
    }
    TDataModuleLert& dm = modulo();
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(dm.CheckBolloEsenzioneIVA(s(id[i])), casi[i].atteso) << casi[i].importo << " " << casi[i].bollo;
}

TEST_F(Esenzione, PlafondOfALetterExceeded)
{
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND) VALUES ('C1', 1000)"));
    // Passed as the last argument of fattura(), this puts an invoice under letter L1 of 1
    // February.
    const char* lettera = "'L1', '2024-02-01'";
    const int prima = fattura("C1", "2024-03-01", "81", "700", "FT1", "FTV", lettera);
    const int seconda = fattura("C1", "2024-04-01", "81", "500", "FT1", "FTV", lettera);
    // Same customer, amount and date as the one before, but no letter, so it must neither be
    // checked nor add to the 1200 of L1.
    const int senzaLettera = fattura("C1", "2024-04-01", "81", "500");
    // Notes of another letter and an invoiced note do not count.
    sql(QStringLiteral("INSERT INTO DDT (ID, CODICECLIENTE, PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE, FATTURATO) "
                       "VALUES (1, 'C1', 'L1', '2024-02-01', 1)"));
    // At 5000 this row alone would exceed the plafond. The note is already invoiced, so the window
    // must still show 0,00 for delivery notes.
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO) VALUES (1, 1, 81, 5000)"));

    TDataModuleLert& dm = modulo();
    QString testo;
    // The check waits for the window to close. The driver copies the text first and then presses
    // OK, without which the call would not return.
    plat::ModalDriver d([&](plat::Form& f) {
        testo = static_cast<TSegnalazSirelo2Form&>(f).LabelAvviso->text();
        static_cast<TSegnalazSirelo2Form&>(f).ButtonOk->click();
    });
    // Invoices alone over the plafond are reported.
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(seconda), true), -1);
    EXPECT_EQ(testo, QStringLiteral("Attenzione: PLAFOND SUPERATO\n\n"
                                    "Rif. lettera cli.: Protocollo Agenzia Entrate: \"L1\" del 01/02/2024\n"
                                    "Plafond: 1.000,00\n"
                                    "Plafond utilizzato con fatture: 1.200,00\n"
                                    "Plafond utilizzato con DDT (non fatturati): 0,00\n"));
    EXPECT_EQ(d.driven(), 1);
    // This invoice is only 700 and the earlier of the two, yet it is reported too: the total is
    // that of the whole letter, later invoices included.
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(prima), false), -1);
    EXPECT_EQ(d.driven(), 1) << "no window without the show flag";
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(senzaLettera), true), 0);

    // An open note under the letter counts, on the note as on the invoice.
    sql(QStringLiteral("UPDATE CLIENTI SET PLAFOND = 1400 WHERE CODICE = 'C1'"));
    sql(QStringLiteral("INSERT INTO DDT (ID, CODICECLIENTE, PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE) "
                       "VALUES (2, 'C1', 'L1', '2024-02-01')"));
    sql(QStringLiteral("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODIVA, IMPORTO) VALUES (2, 1, 81, 300)"));
    // Ends the module's main transaction, so its next reads do not depend on a snapshot taken
    // before these changes.
    dm.Contesto()->IBTransaction1.commit();
    long double totale = 0;
    EXPECT_TRUE(dm.TotalePlafondLettEsDDT(QStringLiteral("C1"), QStringLiteral("L1"), QDate(2024, 2, 1), totale));
    EXPECT_DOUBLE_EQ(double(totale), 300);
    EXPECT_EQ(dm.CheckSuperoPlafondDDT(QStringLiteral("2"), false), -1);
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(prima), false), -1);
    sql(QStringLiteral("UPDATE CLIENTI SET PLAFOND = 1500 WHERE CODICE = 'C1'"));
    dm.Contesto()->IBTransaction1.commit();
    EXPECT_EQ(dm.CheckSuperoPlafondDDT(QStringLiteral("2"), false), 1) << "used equal to the plafond is within";
    // A letter without any exempt document under it is not checked.
    EXPECT_FALSE(dm.TotalePlafondLettEsFT(QStringLiteral("C1"), QStringLiteral("L9"), QDate(), totale));
}

// The check reads the header and the totals as committed, another user's
// change of the letter or the plafond included, in a read-only transaction
// of its own: the window's main transaction is not started, and nothing
// stays open while the warning waits.
TEST_F(Esenzione, PlafondCheckReadsWhatIsCommittedAndLeavesNothingOpen)
{
    using testing_support::TransazioniAttive;
    using testing_support::TransazioniContate;
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, PLAFOND) VALUES ('C1', 1000)"));
    const int fattura1 = fattura("C1", "2024-03-01", "81", "700", "FT1", "FTV", "'L1', '2024-02-01'");
    TDataModuleLert& dm = modulo();
    plat::Database& db = dm.Contesto()->IBDatabase1;
    // The commit only serves to start with the main transaction closed. An error from it is
    // ignored, as the count just below confirms the state the test needs.
    try {
        dm.Contesto()->IBTransaction1.commit();
    } catch (const std::exception&) {
    }
    ASSERT_EQ(TransazioniAttive(db, TransazioniContate::NonSoloLettura), 0);
    // No count can be -1, so the comparison further down fails if the window never opened.
    int aperte = -1;
    plat::ModalDriver d([&](plat::Form& f) {
        // Counted while the window is still open, which is the moment when a transaction of the
        // check would be left waiting for the user.
        aperte = TransazioniAttive(db);
        static_cast<TSegnalazSirelo2Form&>(f).ButtonOk->click();
    });
    // 700 out of 1000 is within the plafond, so no window is shown and the driver is not called.
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(fattura1), true), 1);
    EXPECT_EQ(TransazioniAttive(db, TransazioniContate::NonSoloLettura), 0) << "the main transaction stays as it was";
    // The attachment's shared read transaction (the settings' reads) may
    // stay: nothing of the check's own.
    const int dopo = TransazioniAttive(db);
    // Another user lowers the plafond, then moves the invoice under another
    // letter: each change is seen at once.
    sql(QStringLiteral("UPDATE CLIENTI SET PLAFOND = 500 WHERE CODICE = 'C1'"));
    // The same 700 now exceeds 500. No commit is made on the module in between, so the check has
    // to find the new value by itself.
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(fattura1), true), -1);
    EXPECT_EQ(d.driven(), 1);
    EXPECT_EQ(aperte, dopo) << "nothing of the check's open while the warning waits";
    // Only the protocol is cleared and the date of the letter stays. Without the protocol the
    // invoice counts as having no letter, so the result is 0 and no second window opens.
    sql(QStringLiteral("UPDATE FATTURE SET PROTOCOLLOESAGENZIAENTRATE = NULL WHERE ID = %1").arg(fattura1));
    EXPECT_EQ(dm.CheckSuperoPlafondFT(s(fattura1), true), 0);
    EXPECT_EQ(d.driven(), 1);
    EXPECT_EQ(TransazioniAttive(db, TransazioniContate::NonSoloLettura), 0);
}

TEST_F(Esenzione, WordingAndSummaryOfALetter)
{
    // Three number and date pairs are stored: the customer's own, the internal registration and
    // the revenue agency's protocol. All differ, so a mix-up shows in the text.
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, NUMPROTLETTESIVA, DATALETTESIVA, NUMPROTINTLETTESIVA, DATAREGLETTESIVA, "
                       "PROTOCOLLOESAGENZIAENTRATE, DATAPROTESAGENZIAENTRATE, DATAFINEESENZIONE, PLAFOND) VALUES "
                       "('C1', '12', '2024-01-05', '3', '2024-01-08', '24011', '2024-01-07', '2024-12-31', 25000)"));
    sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, NUMPROTLETTESIVA, DATALETTESIVA) VALUES ('C2', '7', '2024-02-02')"));
    // The wording comes from this stored text, whose capital words are replaced by the letter's
    // data. VSNR appears twice to check that each occurrence is replaced.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TestoEsenzione', "
                       "'Vs. lettera VSNR del VSDATA (VSNR), ns. NSNR del NSDATA, prot. NRPROTAGEN del DATAPROTAGEN')"));
    fattura("C1", "2024-03-01", "81", "1234.5");
    TDataModuleLert& dm = modulo();
    QString dicitura;
    // The date is passed as text, day first, and has to match the stored 2024-01-07.
    ASSERT_TRUE(dm.ComponiDicituraLettEs(QStringLiteral("C1"), QStringLiteral("24011"), QStringLiteral("07/01/2024"), dicitura));
    EXPECT_EQ(dicitura, QStringLiteral("Vs. lettera 12 del 05/01/2024 (12), ns. 3 del 08/01/2024, prot. 24011 del 07/01/2024"));
    // For an unknown customer the result is false and the wording of the previous call is wiped,
    // so it cannot end up on another document.
    EXPECT_FALSE(dm.ComponiDicituraLettEs(QStringLiteral("C9"), QString(), QString(), dicitura));
    EXPECT_TRUE(dicitura.isEmpty());

    QString riepilogo;
    // The date gives the year whose invoices are added up, here the single one of 1234.5. The
    // lines end in a carriage return alone, without a line feed.
    dm.ComponiRiepilogoDatiEs(QStringLiteral("C1"), QDate(2024, 6, 1), riepilogo);
    EXPECT_EQ(riepilogo, QStringLiteral("Rif. lettera cli.: Protocollo Agenzia Entrate \"24011\" del 07/01/2024\r"
                                        "Fine esenzione: 31/12/2024\r"
                                        "Plafond: 25.000,00\r"
                                        "Plafond utilizzato con fatture finora emesse nell'anno corrente: 1.234,50\r"));
    // C2 has no agency protocol, so the summary falls back to the number and date of the
    // customer's own letter. The missing end date stays blank and the missing plafond reads 0,00.
    dm.ComponiRiepilogoDatiEs(QStringLiteral("C2"), QDate(2024, 6, 1), riepilogo);
    EXPECT_TRUE(riepilogo.startsWith(QStringLiteral("Rif. lettera cli.: N° \"7\" del 02/02/2024\rFine esenzione: \r"
                                                    "Plafond: 0,00\r")));
}

TEST_F(Esenzione, LinkedForeignInvoiceReference)
{
    struct Caso {
        const char* descrizione;  // nullptr: no tagged row
        bool esito;
        const char* numero;
        QDate data;
        const char* messaggio;
    };
    // The marker is found in upper or lower case and anywhere in the text, and DEL may follow the
    // number without a blank, as in "88DEL". When only the date is missing or impossible, such as
    // 31 February, the result is false but the number is still returned.
    const Caso casi[] = {
        {"Rif. ft.nr. 123 del 05/03/2024", true, "123", QDate(2024, 3, 5), ""},
        {"FT.NR.  88DEL 01/02/2024", true, "88", QDate(2024, 2, 1), ""},
        {"FT.NR. 77", false, "77", QDate(), "Data non trovata"},
        {"FT.NR. 9 DEL 31/02/2024", false, "9", QDate(), "Data \"31/02/2024\" non valida (deve essere espressa nel formato GG/MM/AAAA)"},
        {"FT.NR.   DEL 01/02/2024", false, "", QDate(), "Numero non trovato"},
        {nullptr, false, "", QDate(), "Riga testo con tag non trovata"},
    };
    int id = 100;
    for (const Caso& c : casi) {
        ++id;
        // An ordinary row comes first in each document, so the search has to go past it to reach
        // the tagged row.
        sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Merce varia')").arg(id));
        if (c.descrizione)
            sql(QStringLiteral("INSERT INTO RIGHE (CODICEFATTURA, NRIGA, DESCRIZIONE) VALUES (%1, 2, '%2')")
                    .arg(id)
                    .arg(QLatin1String(c.descrizione)));
    }
    TDataModuleLert& dm = modulo();
    // Starts again from 100, so that ++id in the call below meets the documents in the order they
    // were written.
    id = 100;
    for (const Caso& c : casi) {
        QDate data;
        QString numero, messaggio;
        EXPECT_EQ(dm.RiconosciDatiFTEsteraColl(++id, data, numero, messaggio), c.esito) << c.descrizione;
        EXPECT_EQ(numero, QLatin1String(c.numero)) << c.descrizione;
        EXPECT_EQ(messaggio, QString::fromUtf8(c.messaggio)) << c.descrizione;
        // The date is compared only on success; for a failed case no rule is set for what it
        // holds.
        if (c.esito) EXPECT_EQ(data, c.data) << c.descrizione;
    }
}
