// The instalments of an invoice: the automatic ones written before its
// first view (once, all or none, with the payment's and the customer's
// data), and the instalment window of the module or of the legacy
// accounting library.
#include <gtest/gtest.h>

#include <QFile>

#include "accounting/instalments/ScadPagForm.h"
#include "documents/invoices/editor/tests/ComandiFattureProva.h"

using namespace warf;

namespace {

// Each test starts from one customer and one three-instalment payment, writes an invoice with
// fattura(), opens it with su() and presses a button of the form. The outcome is then read from
// the SCADCLI table, from the messages shown and from the list of openings. Settings and header
// changes come before su(), so that the form opens on them.
class ScadenzeFattureTest : public testing_support::ComandiFattureProva {
protected:
    void SetUp() override
    {
        ComandiFattureProva::SetUp();
        regola("ModoContabScad", "1");
        // The customer's bank is 3 while fattura() puts bank 4 in the header, so a test can tell
        // which of the two was used. ALT1 is the alternative payer expected further down.
        cliente("C7", "NSBANCA, CODICEIBAN, CIN, INFO10", "3, 'IT60X0542811101000000123456', 'X', 'ALT1'");
        // Three monthly instalments from the document date, made implicitly.
        sql("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, DIFFGGRATA1DADECORR, "
            "INTERVALLOMESITRARATE, GENERASCADENZEIMPLICITO) VALUES (7, 'Tre rate', 2, 0, 3, 30, 1, 1)");
    }
    // Invoice 0051 of FT1 of 20/05/2024 to C7, 1220,00 with 220,00 of VAT,
    // on the payment `pagamento`.
    qint64 fattura(const QString& pagamento = "7", const QString& tipo = "FTV")
    {
        // The header row has to exist first, since the update below only fills in its amounts,
        // customer, payment and bank.
        const qint64 id = testataFattura(false, "0051", QDate(2024, 5, 20));
        sql(QStringLiteral("UPDATE FATTURE SET CODICECLIENTE = 'C7', PAGAMENTO = '%1', TIPODOCUMENTO = '%2', "
                           "TOTALEDOCUMENTO = 1220, TOTALEIVA = 220, TOTNETTODAPAGARE = 1220, CODICEBANCA = '4', "
                           "BANCA = 'Banca dell''Adda', CODICEBANCAABI = '05428', CODICESPORTELLOCAB = '11101' WHERE ID = %3")
                .arg(pagamento, tipo)
                .arg(id));
        return id;
    }
    // All the instalments as one string, in order of number, so that a single comparison covers
    // rows and columns. Joining with a NULL gives NULL, and LIST skips it, so a row with an empty
    // column would drop out of the text; only the alternative payer, which may be empty, is given
    // a dash.
    QString rate()
    {
        return val("SELECT LIST(NUMERORATA || '|' || DATASCADENZA || '|' || IMPORTORATA || '|' || TOTALERATE || '|' || "
                   "IDDOCUMENTO || '|' || IMPORTODOCUMENTO || '|' || PAGATO || '|' || TIPODOC || '|' || "
                   "COALESCE(CODICEPERSONAALTERNATIVO, '-'), ' ; ') FROM (SELECT * FROM SCADCLI ORDER BY NUMERORATA)");
    }
    void visualizza(TFattureForm& f)
    {
        // The driver is set up before the click because a modal form holds click() until it has a
        // result.
        plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
        f.FrameFattureEdit1_1->ButtonVisualizza->click();
    }
};

TEST_F(ScadenzeFattureTest, TheFirstViewWritesTheInstalmentsOnceAsTheHeaderAndCustomerHoldThem)
{
    const qint64 id = fattura();
    TFattureForm& f = su(id);
    visualizza(f);
    const QString i = QString::number(id);
    // As the instalment computer gives them (the cent left over on the first).
    EXPECT_EQ(rate().toStdString(), ("1|2024-06-20|406.66|3|" + i + "|1220.00|0|0|- ; 2|2024-07-20|406.67|3|" + i +
                                     "|1220.00|0|0|- ; 3|2024-08-20|406.67|3|" + i + "|1220.00|0|0|-").toStdString());
    // The bank's name as the header holds it; the customer's banking data.
    EXPECT_EQ(val("SELECT FIRST 1 NUMERODOCUMENTO || '|' || LINEADOCUMENTO || '|' || CODICEPERSONA || '|' || "
                  "CODICEPAGAMENTO || '|' || TIPOPAGAMENTO || '|' || CODICEBANCAAPPOGGIO || '|' || DESCRIZIONEBANCA || '|' || "
                  "CODICENSBANCA || '|' || CODICEIBAN || '|' || CIN || '|' || CONTABILIZZATO || '|' || "
                  "EMESSARICHIESTAPAGAMENTO FROM SCADCLI"),
              "0051|FT1|C7|7|2|4|Banca dell'Adda|3|IT60X0542811101000000123456|X|0|0");
    EXPECT_EQ(aperture.size(), 1) << "the view goes on";
    // Same form, same invoice: the three rows already there must stop the generation, otherwise
    // the count would be 6.
    visualizza(f);
    EXPECT_EQ(val("SELECT COUNT(*) FROM SCADCLI"), "3") << "a second view writes none";
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// With a withholding the automatic instalments share the net to pay:
// 1020,00 of 1220,00 with RITACC 200,00.
TEST_F(ScadenzeFattureTest, WithAWithholdingTheInstalmentsAddUpToTheNetToPay)
{
    const qint64 id = fattura();
    // The net is written along with the withholding, 1220 - 200 = 1020, because the header's
    // fields are set here by hand.
    sql(QStringLiteral("UPDATE FATTURE SET RITACC = 200, TOTNETTODAPAGARE = 1020 WHERE ID = %1").arg(id));
    TFattureForm& f = su(id);
    visualizza(f);
    EXPECT_EQ(val("SELECT COUNT(*) || '|' || SUM(IMPORTORATA) FROM SCADCLI"), "3|1020.00");
}

TEST_F(ScadenzeFattureTest, AReadOnlyUsersViewWritesNoInstalments)
{
    TFattureForm& f = su(fattura(), false, utenteRistretto);
    // Checked first, because an empty table proves something about read-only users only if the
    // form really opened that way.
    ASSERT_TRUE(f.SolaLettura);
    visualizza(f);
    EXPECT_EQ(val("SELECT COUNT(*) FROM SCADCLI"), "0");
    EXPECT_EQ(aperture.size(), 1) << "the view itself goes on";
}

TEST_F(ScadenzeFattureTest, PaidCreditNotesAndTheAlternativePayerAreTheSettingsChoice)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* tipo;
        QString ultima;   // the third instalment's PAGATO|TIPODOC|alternative payer
    };
    const Caso casi[] = {
        {"paid", [this] { sql("UPDATE PAGAMENT SET GENERASCADENZEPAGATE = 1"); }, "FTV", "1|0|-"},
        {"credit note", [this] { sql("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'N' WHERE TIPODOCUMENTO = 'NCV'"); }, "NCV",
         "0|1|-"},
        {"alternative payer", [this] { regola("AbilitaCodPersAlternativo", "1"); }, "FTV", "0|0|ALT1"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the rows, the payment's flag, the document types and
        // the setting all go back to neutral before the next case changes its own.
        sql("DELETE FROM SCADCLI");
        sql("DELETE FROM FATTURE");
        sql("UPDATE PAGAMENT SET GENERASCADENZEPAGATE = 0");
        sql("UPDATE TIPIDOC SET FATTURANOTACREDITO = NULL");
        regola("AbilitaCodPersAlternativo", "0");
        // Runs after the resets, which would undo it, and before the invoice is opened.
        c.prepara();
        TFattureForm& f = su(fattura("7", c.tipo));
        visualizza(f);
        EXPECT_EQ(val("SELECT PAGATO || '|' || TIPODOC || '|' || COALESCE(CODICEPERSONAALTERNATIVO, '-') FROM SCADCLI "
                      "WHERE NUMERORATA = 3"),
                  c.ultima);
        // The query above looks at the third instalment only; one distinct pair over the whole
        // table extends the paid flag and the document type to the other two.
        EXPECT_EQ(val("SELECT COUNT(DISTINCT PAGATO || TIPODOC) FROM SCADCLI"), "1") << "every instalment alike";
    }
}

TEST_F(ScadenzeFattureTest, AnInstalmentWithoutLineCountsAndAFailingInsertLeavesNone)
{
    const qint64 id = fattura();
    // Same date and number as the invoice, but NO LINEA in place of FT1. It must count as an
    // instalment of this invoice, so the view adds nothing and the count stays 1.
    sql("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA) "
        "VALUES (GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2024-05-20', '0051', 'NO LINEA', 1)");
    TFattureForm& f = su(id);
    visualizza(f);
    EXPECT_EQ(val("SELECT COUNT(*) FROM SCADCLI"), "1");

    // Emptied so that the next view finds no instalments and tries to generate them again.
    sql("DELETE FROM SCADCLI");
    // Instalment 1 passes the check and instalment 2 breaks it, so the failure comes after a row
    // has gone in. Only undoing the whole group leaves the table empty.
    sql("ALTER TABLE SCADCLI ADD CONSTRAINT SCADCLI_PROVA CHECK (NUMERORATA < 2)");
    messaggi.clear();
    visualizza(f);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore interno durante la generazione automatica delle scadenze:\r"))
        << messaggi.texts()[0].toStdString();
    EXPECT_TRUE(messaggi.texts()[0].contains("SCADCLI_PROVA"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM SCADCLI"), "0") << "the first one went too";
    EXPECT_EQ(aperture.size(), 2) << "the view goes on";
}

TEST_F(ScadenzeFattureTest, AComputationRefusedIsToldAndThePrintGoesOn)
{
    // The 31st of a month of 30 days.
    sql("UPDATE PAGAMENT SET DECORRENZA = 2, GIORNODECORRENZA = 31");
    const qint64 id = fattura();
    // fattura() dates the invoice in May, which has a 31st; June has not.
    sql(QStringLiteral("UPDATE FATTURE SET DATADOCUMENTO = '2024-06-20' WHERE ID = %1").arg(id));
    TFattureForm& f = su(id);
    plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrOk); });
    f.FrameFattureEdit1_1->ButtonStampa->click();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Impossibile procedere con la generazione automatica delle scadenze:\r"))
        << messaggi.texts()[0].toStdString();
    // The opening sentence with its line end is 68 characters long, so more than 70 means that
    // further text follows it.
    EXPECT_GT(messaggi.texts()[0].size(), 70) << "with the computer's own text";
    EXPECT_EQ(val("SELECT COUNT(*) FROM SCADCLI"), "0");
    EXPECT_EQ(aperture, QStringList{Finestre::StFatture + "|Stampa|" + QString::number(id)});
}

// ---------------------------------------------------------------- the instalment window

TEST_F(ScadenzeFattureTest, TheWindowGetsTheAmountToPayAndTheKindOfDocument)
{
    sql("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'N' WHERE TIPODOCUMENTO = 'NCV'");
    struct Caso {
        const char* tipo;
        const char* ritenuta;
        double totale;
        const char* natura;
    };
    // The net is fixed at 1000 in every case. Without a withholding the window must get the
    // document total, 1220; with as little as 0.01 it must get the net. As 1000 is not 1220 -
    // 0.01, the amount has to come from the header's field and not from a subtraction.
    for (const Caso& c : {Caso{"FTV", "0", 1220, "FT"}, Caso{"FTV", "0.01", 1000, "FT"}, Caso{"NCV", "0", 1220, "NC"}}) {
        SCOPED_TRACE(std::string(c.tipo) + c.ritenuta);
        sql("DELETE FROM FATTURE");
        const qint64 id = fattura("7", c.tipo);
        sql(QStringLiteral("UPDATE FATTURE SET RITACC = %1, TOTNETTODAPAGARE = 1000 WHERE ID = %2").arg(c.ritenuta).arg(id));
        TFattureForm& f = su(id);
        TScadPagInfo visto;
        plat::ModalDriver d([&](plat::Form& w) {
            // Info is copied while the window is open, since the form may be gone once click()
            // returns.
            if (auto* s = dynamic_cast<TScadPagForm*>(&w)) visto = s->Info;
            w.setModalResult(plat::mrCancel);
        });
        f.FrameFattureEdit1_1->ButtonScadenze->click();
        // Without this a window that never opened would leave visto at its initial values and the
        // comparisons below would mislead.
        ASSERT_EQ(d.driven(), 1);
        EXPECT_DOUBLE_EQ(visto.TotaleDocumento, c.totale);
        EXPECT_EQ(visto.TipoDocumento, c.natura);
        EXPECT_EQ(visto.Tipo, tspFatturaCliente);
        EXPECT_EQ(visto.ID, id);
        EXPECT_EQ(visto.CodicePagamento, 7);
        EXPECT_EQ(visto.TipoPagamento, 2);
        // The bank's number is the customer's, 3 and not the header's 4, while its description is
        // the header's.
        EXPECT_EQ(visto.NostraBanca, 3);
        EXPECT_EQ(visto.DescrizioneBanca, "Banca dell'Adda");
    }
}

TEST_F(ScadenzeFattureTest, TheLegacyAccountingIsAskedThroughItsLibrary)
{
    // Replaces the 1 set by SetUp, and must do so before the form is opened.
    regola("ModoContabScad", "0");
    const qint64 id = fattura();
    TFattureForm& f = su(id);
    // The library is not in the program folder yet, so the first click can only end in the
    // message.
    f.FrameFattureEdit1_1->ButtonScadenze->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Non trovato il file VelmoPX.dll"});

    const QString dest = inst.programFolder() + QStringLiteral("VelmoPX.so");
    // QFile::copy does not overwrite: it fails if the file is already there, or if WARF_BIN_DIR
    // does not lead to the test library.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoPX.so"), dest));
    plat::SiblingLibrary px;
    // Asked for by its .dll name although the file copied is a .so. The test holds the library
    // itself in order to read back the last call it recorded.
    ASSERT_TRUE(px.load(QStringLiteral("VelmoPX.dll")));
    messaggi.clear();
    f.FrameFattureEdit1_1->ButtonScadenze->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The record holds the function called, then u(), the invoice's ID and its line, FT1, in that
    // order.
    EXPECT_EQ(QString::fromUtf8(px.function<const char* (*)()>("VelmoPXUltimaChiamata")()),
              QStringLiteral("ScadPagamenti|%1|%2|FT1").arg(u()).arg(id));
}

} // namespace
