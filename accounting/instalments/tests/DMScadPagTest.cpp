// The instalment data module on a company archive: payment terms read and
// computed, a document's stored instalments, payment data, row locks and
// query headers.
#include <gtest/gtest.h>

#include <memory>

#include "accounting/data/SchemaScadenze.h"
#include "accounting/instalments/DMScadPag.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/InsDataForm.h"
#include "framework/util/Avviso.h"
#include "parties/data/SchemaCliFor.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// Runs the instalment data module against a temporary company archive, through the context slot
// that each module is built on. SetUp creates the tables and two payment terms, then adds a user
// and builds the module; the tests insert their other rows themselves and read them back through
// it. Lock tests need a second user, whose module secondoUtente creates on first request. The
// modules depend on the installation, so they are released before it.
class ModuloScadenze : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        // Tables must be declared and applied before the payment terms can be inserted; the
        // customer and supplier tables serve the payment-data test.
        DichiaraSchemaCliFor(s);
        DichiaraSchemaScadenze(s);
        inst.applyCompanySchema(s);
        inst.companyStep(QStringLiteral("pagamenti di prova"), [this] {
            // 5: two instalments from the month's end, VAT on the first;
            // 6: three with a minimum of 250.
            inst.companyExec(QStringLiteral(
                "INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, TIPOPAGAMENTO, DECORRENZA, NUMERORATE, "
                "DIFFGGRATA1DADECORR, INTERVALLOMESITRARATE, IVASUPRIMARATA, RICHIEDENCONTOCORRENTE, "
                "CONDIZIONIPAGAMENTO) VALUES (5, 'Ri.Ba. 30/60 d.f.f.m.', 2, 1, 2, 30, 1, 1, 1, 'TP02')"));
            inst.companyExec(QStringLiteral("INSERT INTO PAGAMENT (CODICE, DESCRIZIONE, DECORRENZA, NUMERORATE, "
                                            "VALOREMINIMORATA, INTERVALLOMESITRARATE) VALUES (6, 'Minimo', 0, 3, 250, 1)"));
        });
        // The module is built last, so that it opens an archive that already has its tables.
        utente = inst.addUser(QStringLiteral("mario"));
        dm = std::make_unique<TDataModuleScadPagF>(inst.openContext(utente));
    }
    void TearDown() override
    {
        // Both modules work on contexts opened by the installation and have to go while it still
        // exists.
        altro.reset();
        dm.reset();
    }
    TDataModuleScadPagF& secondoUtente()
    {
        // Created on demand and then kept, so repeated calls in one test return the same module
        // with the locks it holds.
        if (!altro) altro = std::make_unique<TDataModuleScadPagF>(inst.openContext(inst.addUser(QStringLiteral("anna"))));
        return *altro;
    }

    TestInstallation inst;
    int utente = 0;
    std::unique_ptr<TDataModuleScadPagF> dm, altro;
};

} // namespace

TEST_F(ModuloScadenze, TermsAreReadAndComputedFromTheArchive)
{
    ASSERT_TRUE(dm->Connesso());
    EXPECT_EQ(dm->CodiceProgetto, 520);
    TPagamento p;
    // The record p is reused for the failing codes below, so what it holds from term 5 must be
    // wiped by them.
    ASSERT_TRUE(dm->DecodificaPagamento(5, p));
    EXPECT_EQ(p.DESCRIZIONE, QStringLiteral("Ri.Ba. 30/60 d.f.f.m."));
    EXPECT_EQ(p.TIPOPAGAMENTO, 2);
    EXPECT_TRUE(p.RICHIEDENCONTOCORRENTE);
    EXPECT_TRUE(p.IVASUPRIMARATA);
    EXPECT_FALSE(p.PRIMARATASOLOIVA);
    EXPECT_EQ(p.GIORNODECORRENZA, 0) << "NULL reads as 0";
    EXPECT_EQ(p.CONDIZIONIPAGAMENTO, QStringLiteral("TP02"));
    // Zero stands for no term and 99 for an unknown one. Both return false and leave DECORRENZA at
    // -1, which can't be mistaken for the 0 that term 6 uses.
    for (int codice : {0, 99}) {
        EXPECT_FALSE(dm->DecodificaPagamento(codice, p));
        EXPECT_EQ(p.DECORRENZA, -1) << "the record stays reset";
        EXPECT_TRUE(p.DESCRIZIONE.isEmpty());
    }

    // Term 5 starts from the month's end, so 14 January becomes 31 January. An unknown term gives
    // a null date instead of an error.
    EXPECT_EQ(dm->CalcolaDecorrenzaPagamento(5, QDate(2025, 1, 14)), QDate(2025, 1, 31));
    EXPECT_EQ(dm->CalcolaDecorrenzaPagamento(99, QDate(2025, 1, 14)), QDate());

    ArrayOfScadenze r;
    // The 610 include 110 of VAT. The remaining 500 are split into two of 250, and the VAT goes on
    // the first: 360 and 250. Thirty calendar days from 31 January would be 2 March; the expected
    // 28 February and 31 March show that the due dates follow month ends.
    dm->CalcolaScadenzeLight(5, r, QDate(2025, 1, 14), 610, 110);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].NUMERORATA, 1);
    EXPECT_EQ(r[0].DATASCADENZA, QDate(2025, 2, 28));
    EXPECT_DOUBLE_EQ(r[0].IMPORTORATA, 360);
    EXPECT_EQ(r[1].NUMERORATA, 2);
    EXPECT_EQ(r[1].DATASCADENZA, QDate(2025, 3, 31));
    EXPECT_DOUBLE_EQ(r[1].IMPORTORATA, 250);
    EXPECT_EQ(r[0].CODICENSBANCA, 0) << "no bank on the light computation";

    // Three instalments of 200 would fall below the minimum of 250, so the number drops to two of
    // 300. The second argument is our bank, copied into the instalments.
    dm->CalcolaScadenze(6, 3, 600, 0, QDate(2025, 1, 14), r);
    ASSERT_EQ(r.size(), 2) << "600 in three of at least 250 are two";
    EXPECT_DOUBLE_EQ(r[0].IMPORTORATA, 300);
    EXPECT_EQ(r[1].CODICENSBANCA, 3);

    // The full computation throws for an unknown term, while the light one below returns quietly.
    // ADD_FAILURE catches the case in which nothing is thrown.
    try {
        dm->CalcolaScadenze(99, 0, 100, 0, QDate(2025, 1, 14), r);
        ADD_FAILURE() << "an unknown term";
    } catch (const EAvviso& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Pagamento 99 non riconosciuto"));
    }
    EXPECT_TRUE(r.isEmpty()) << "the list is emptied";
    // Puts an element back, so that the next check can tell an emptied list from an untouched one.
    r.append(TScadenza{});
    dm->CalcolaScadenzeLight(99, r, QDate(2025, 1, 14), 100, 0);
    EXPECT_TRUE(r.isEmpty()) << "no start date: an empty list and no error";
}

// The rows of one document: its line and "NO LINEA" (only "NO LINEA"
// without a line, never a row stored with a blank line), for suppliers only the supplier's, by instalment
// number, every column in its field.
TEST_F(ModuloScadenze, LoadersByLineRuleAndSupplier)
{
    // The four tables get identical rows, so one set of keys serves the loaders of customers,
    // suppliers and their two O tables.
    for (const char* t : {"SCADCLI", "SCADFOR", "SCADCLIO", "SCADFORO"}) {
        const QString tab = QString::fromLatin1(t);
        // Keys and instalment numbers are crossed at the start: 11 is instalment 2 and 12 is
        // instalment 1. A list ordered by key would therefore differ from the expected one. Row 14
        // differs by person, 15 by document number, and 16 has a blank line.
        const struct {
            int chiave, rata;
            const char *linea, *persona, *numero;
            double importo;
        } righe[] = {
            {11, 2, "NO LINEA", "F1", "0007", 20}, {12, 1, "A", "F1", "0007", 10}, {13, 3, "B", "F1", "0007", 30},
            {14, 4, "A", "F2", "0007", 40},        {15, 5, "A", "F1", "0008", 50}, {16, 6, "", "F1", "0007", 60},
        };
        for (const auto& r : righe)
            inst.companyExec(QStringLiteral("INSERT INTO %1 (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, "
                                            "LINEADOCUMENTO, NUMERORATA, CODICEPERSONA, IMPORTORATA) "
                                            "VALUES (%2, '2025-01-14', '%3', '%4', %5, '%6', %7)")
                                 .arg(tab)
                                 .arg(r.chiave)
                                 .arg(QLatin1String(r.numero), QLatin1String(r.linea))
                                 .arg(r.rata)
                                 .arg(QLatin1String(r.persona))
                                 .arg(r.importo));
    }
    // Fills one row of SCADCLI with distinct ids from 70 to 73, so that two swapped columns would
    // show. CONTABILIZZATO_PAGINS gets 2 on purpose, to test a flag that is neither 0 nor 1.
    inst.companyExec(QStringLiteral(
        "UPDATE SCADCLI SET DATASCADENZA = '2025-02-28', CODICENSBANCA = 3, EMESSARICHIESTAPAGAMENTO = 1, PAGATO = 2, "
        "CONTABILIZZATO = 1, ID_CONTABILIZZATO = 70, CONTABILIZZATO_INS = 1, ID_CONTABILIZZATO_INS = 71, "
        "CONTABILIZZATO_PAGINS = 2, ID_CONTABILIZZATO_PAGINS = 72, NOTE = 'nota', ID_GIRO_EFFETTO_A_BANCA = 73, "
        "TIPOPAGAMENTO = 2, RAGGRUPPATO = 1, CODICEINTRAGGRUPP = 19, TIPODOC = 1 WHERE CODICEINTERNO = 12"));

    auto chiavi = [](const ArrayOfScadenze& l) {
        QList<int> k;
        for (const TScadenza& s : l) k << s.CODICEINTERNO;
        return k;
    };
    const QString data = QStringLiteral("14/01/2025"), numero = QStringLiteral("0007");
    const QString f1 = QStringLiteral("F1");
    // Starts with one element, to show that loading replaces the content instead of adding to it.
    ArrayOfScadenze l{TScadenza{}};
    dm->CaricaScadCliDocumento(data, numero, QStringLiteral("A"), l);
    // The customer loader takes no person, so 14 of F2 comes in with the two rows of F1.
    // Instalments 1, 2 and 4 give the order 12, 11, 14.
    EXPECT_EQ(chiavi(l), (QList<int>{12, 11, 14}));
    // An empty line and a single space are treated alike: both find the "NO LINEA" row 11 and
    // leave out 16.
    for (const QString& nessuna : {QString(), QStringLiteral(" ")}) {
        dm->CaricaScadCliDocumento(data, numero, nessuna, l);
        EXPECT_EQ(chiavi(l), QList<int>{11});
    }
    dm->CaricaScadCliODocumento(data, numero, QStringLiteral("A"), l);
    EXPECT_EQ(chiavi(l), (QList<int>{12, 11, 14}));
    dm->CaricaScadForDocumento(data, numero, QStringLiteral("A"), f1, l);
    EXPECT_EQ(chiavi(l), (QList<int>{12, 11})) << "the other supplier's document of that date and number stays out";
    // F2 has one row for this document, on line A, and no "NO LINEA" row, so line B finds nothing.
    dm->CaricaScadForODocumento(data, numero, QStringLiteral("B"), QStringLiteral("F2"), l);
    EXPECT_TRUE(l.isEmpty());
    dm->CaricaScadForODocumento(data, numero, QStringLiteral("B"), f1, l);
    EXPECT_EQ(chiavi(l), (QList<int>{11, 13}));
    // The list still holds two rows from the previous call; a date that can't be read must empty
    // it.
    dm->CaricaScadCliDocumento(QStringLiteral("31/02/2025"), numero, QStringLiteral("A"), l);
    EXPECT_TRUE(l.isEmpty()) << "no such date";

    dm->CaricaScadCliDocumento(data, numero, QStringLiteral("A"), l);
    // A reference into the list: loading l again before the last use of s would leave it dangling.
    const TScadenza& s = l[0];
    EXPECT_EQ(s.NUMERORATA, 1);
    EXPECT_EQ(s.DATASCADENZA, QDate(2025, 2, 28));
    EXPECT_DOUBLE_EQ(s.IMPORTORATA, 10);
    EXPECT_EQ(s.CODICENSBANCA, 3);
    EXPECT_TRUE(s.EMESSARICHIESTAPAGAMENTO);
    // PAGATO is kept as a number, so its 2 survives, unlike the 2 in the flag checked below.
    EXPECT_EQ(s.PAGATO, 2);
    EXPECT_TRUE(s.CONTABILIZZATO);
    EXPECT_EQ(s.ID_CONTABILIZZATO, 70);
    EXPECT_TRUE(s.CONTABILIZZATO_INS);
    EXPECT_EQ(s.ID_CONTABILIZZATO_INS, 71);
    EXPECT_FALSE(s.CONTABILIZZATO_PAGINS) << "a flag is set by 1 only";
    EXPECT_EQ(s.ID_CONTABILIZZATO_PAGINS, 72);
    EXPECT_EQ(s.NOTE, QStringLiteral("nota"));
    EXPECT_EQ(s.ID_GIRO_EFFETTO_A_BANCA, 73);
    EXPECT_EQ(s.TIPOPAGAMENTO, 2);
    EXPECT_TRUE(s.RAGGRUPPATO);
    EXPECT_EQ(s.CODICEINTRAGGRUPP, 19);
    EXPECT_EQ(s.TIPODOC, 1);
    // The second element is row 11, which the UPDATE did not touch, so its optional columns are
    // still NULL.
    EXPECT_FALSE(l[1].DATASCADENZA.isValid()) << "no due date stored";
    EXPECT_FALSE(l[1].CONTABILIZZATO) << "NULL reads as not set";
}

TEST_F(ModuloScadenze, PaymentDataOfCustomersSuppliersAndBanks)
{
    // The bank and payment codes are stored as text: '12' must be read as 12, while 'RD' has no
    // number to give.
    inst.companyExec(QStringLiteral(
        "INSERT INTO CLIENTI (CODICE, RAGSOC, PI, CITTA, CODICEBANCA, DESCRIZIONEBANCA, CODICEBANCAABI, "
        "CODICEPAGAMENTO, CODICEIBAN, INFO10, NSBANCA) VALUES ('C1', 'Rossi S.r.l.', '01234567890', 'Lecco', '12', "
        "'Banca del lago', '03069', 'RD', 'IT60X0542811101000000123456', 'C9', 2)"));
    // The payment code has spaces around it and must still read as 5. The account number has to
    // keep its leading zeros, so it stays text.
    inst.companyExec(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CODICEPAGAMENTO, NCONTOCORRENTE) VALUES "
                                    "('F1', 'Bianchi', ' 5 ', '000123')"));
    inst.companyExec(QStringLiteral("INSERT INTO BANCHE (CODICE, DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB, "
                                    "AGENZIA, CODICECIN, NSNUMCONTOCORRENTE) VALUES (2, 'Nostra banca', '05428', "
                                    "'11101', 'Sede', 'X', '1000/123')"));
    TCliente c;
    ASSERT_TRUE(dm->DecodificaCliente(QStringLiteral("C1"), c));
    EXPECT_EQ(c.RAGSOC, QStringLiteral("Rossi S.r.l."));
    EXPECT_EQ(c.CODICEBANCA, 12);
    EXPECT_EQ(c.CODICEPAGAMENTO, 0) << "a code that is no number reads as none";
    EXPECT_EQ(c.INFO10, QStringLiteral("C9"));
    EXPECT_EQ(c.NSBANCA, 2);
    EXPECT_EQ(c.CODICEIBAN, QStringLiteral("IT60X0542811101000000123456"));
    // The same record is passed again: a failed search must not leave the data of C1 in it.
    EXPECT_FALSE(dm->DecodificaCliente(QStringLiteral("C2"), c));
    EXPECT_TRUE(c.RAGSOC.isEmpty());
    EXPECT_FALSE(dm->DecodificaCliente(QString(), c));

    TFornitore f;
    ASSERT_TRUE(dm->DecodificaFornitore(QStringLiteral("F1"), f));
    EXPECT_EQ(f.CODICEPAGAMENTO, 5);
    EXPECT_EQ(f.NCONTOCORRENTE, QStringLiteral("000123"));
    // C1 exists among the customers only, so the supplier search must not find it.
    EXPECT_FALSE(dm->DecodificaFornitore(QStringLiteral("C1"), f));

    TBanca b;
    ASSERT_TRUE(dm->DecodificaBanca(2, b));
    EXPECT_EQ(b.DESCRIZIONE, QStringLiteral("Nostra banca"));
    EXPECT_EQ(b.CODICECIN, QStringLiteral("X"));
    EXPECT_EQ(b.NSNUMCONTOCORRENTE, QStringLiteral("1000/123"));
    // Bank 3 does not exist; the record that held bank 2 goes back to code 0.
    EXPECT_FALSE(dm->DecodificaBanca(3, b));
    EXPECT_EQ(b.CODICE, 0);
    EXPECT_FALSE(dm->DecodificaBanca(0, b));
}

// Each lock: held by another user it fails at once, a missing row locks,
// releasing lets the other user take it.
TEST_F(ModuloScadenze, LocksTableOfTheElevenOperations)
{
    // Locks for a missing row succeed as well, so the tables need a real row with key 1 for the
    // second user to be refused.
    inst.companyExec(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO) VALUES (1)"));
    inst.companyExec(QStringLiteral("INSERT INTO SCADFOR (CODICEINTERNO) VALUES (1)"));
    inst.companyExec(QStringLiteral("INSERT INTO SCADCLIO (CODICEINTERNO) VALUES (1)"));
    inst.companyExec(QStringLiteral("INSERT INTO SCADFORO (CODICEINTERNO) VALUES (1)"));
    for (const char* t : {"INTSCAC", "INTSCAF", "STOSCACLIT", "STOSCAFORT", "FRASISEGNALAZSCAD"})
        inst.companyExec(QStringLiteral("INSERT INTO %1 (ID) VALUES (1)").arg(QLatin1String(t)));
    inst.companyExec(QStringLiteral("INSERT INTO EDITASCA (CODICESESSIONE, CODICEINTERNO) VALUES (1, 1)"));

    using Op = bool (TDataModuleScadPagF::*)(const QString&, bool);
    const struct {
        const char* nome;
        Op op;
    } ops[] = {
        {"ScadCli", &TDataModuleScadPagF::CheckLockScadCli},
        {"ScadFor", &TDataModuleScadPagF::CheckLockScadFor},
        {"ScadCliO", &TDataModuleScadPagF::CheckLockScadCliO},
        {"ScadForO", &TDataModuleScadPagF::CheckLockScadForO},
        {"IntScaC", &TDataModuleScadPagF::CheckLockIntScaC},
        {"IntScaF", &TDataModuleScadPagF::CheckLockIntScaF},
        {"StoScaC", &TDataModuleScadPagF::CheckLockStoScaC},
        {"StoScaF", &TDataModuleScadPagF::CheckLockStoScaF},
        {"EditaScaCli", &TDataModuleScadPagF::CheckLockEditaScaCli},
        {"EditaScaFor", &TDataModuleScadPagF::CheckLockEditaScaFor},
        {"FrasiSegnalazScad", &TDataModuleScadPagF::CheckLockFrasiSegnalazScad},
    };
    // The second module has its own user and context, so its attempts conflict with the first
    // one's locks.
    TDataModuleScadPagF& anna = secondoUtente();
    const QString uno = QStringLiteral("1");
    for (const auto& o : ops) {
        SCOPED_TRACE(o.nome);
        // The order of these calls matters, since each relies on the lock state left by the one
        // before. The first user takes row 1 and the second is refused. Asking for 99 drops the
        // first lock, so the second user can take row 1 and give it back, and the first can then
        // lock it again.
        EXPECT_TRUE((dm.get()->*o.op)(uno, true));
        EXPECT_FALSE((anna.*o.op)(uno, true)) << "held elsewhere";
        // A true result does not prove that the row exists, so a caller can't use the lock as a
        // check for it.
        EXPECT_TRUE((dm.get()->*o.op)(QStringLiteral("99"), true)) << "a missing row; the first lock goes with it";
        EXPECT_TRUE((anna.*o.op)(uno, true));
        EXPECT_TRUE((anna.*o.op)(uno, false));
        EXPECT_TRUE((dm.get()->*o.op)(uno, true)) << "released";
        // A text that is not a number returns false, unlike a number without a row.
        EXPECT_FALSE((dm.get()->*o.op)(QStringLiteral("x"), true)) << "no key";
    }
    // The history locks share the header ones' transactions: taking one
    // releases the other.
    EXPECT_TRUE(dm->CheckLockIntScaC(uno, true));
    EXPECT_FALSE(anna.CheckLockIntScaC(uno, true));
    // Both users worked on row 1 of INTSCAC: the second is refused before this call and accepted
    // after it, although the first never released that lock explicitly.
    EXPECT_TRUE(dm->CheckLockStoScaC(uno, true));
    EXPECT_TRUE(anna.CheckLockIntScaC(uno, true));
}

// A module built only to read holds no transaction open while its window
// waits; a lock it takes all the same starts its transaction and holds.
TEST_F(ModuloScadenze, AModuleBuiltToReadStartsNoTransactionUntilItLocks)
{
    inst.companyExec(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO) VALUES (1)"));
    // The last argument, false, asks for the module that starts no transactions. It is built next
    // to the fixture's own module, for the same user.
    TDataModuleScadPagF lettore(inst.openContext(utente), nullptr, false);
    ASSERT_TRUE(lettore.Connesso());
    // Nine transactions cover the eleven locks, because the two history locks use those of the
    // query headers.
    for (plat::Transaction* t :
         {&lettore.TransactionLockScadCli, &lettore.TransactionLockScadFor, &lettore.TransactionLockScadCliO,
          &lettore.TransactionLockScadForO, &lettore.TransactionLockIntScaC, &lettore.TransactionLockIntScaF,
          &lettore.TransactionLockEditaScaCli, &lettore.TransactionLockEditaScaFor,
          &lettore.TransactionLockFrasiSegnalazScad})
        EXPECT_FALSE(t->inTransaction());
    EXPECT_TRUE(lettore.CheckLockScadCli(QStringLiteral("1"), true));
    EXPECT_TRUE(lettore.TransactionLockScadCli.inTransaction());
    // Checks the lock from outside: an open transaction alone would not show that the row is
    // really held.
    EXPECT_FALSE(secondoUtente().CheckLockScadCli(QStringLiteral("1"), true)) << "held by the reading module";
}

TEST_F(ModuloScadenze, HeadersByTitleAndTheDatePrompt)
{
    // Each title is searched in its own table: "Aprile" is in INTSCAC but not in INTSCAF, which
    // therefore gives 0, the value for not found.
    inst.companyExec(QStringLiteral("INSERT INTO INTSCAC (ID, TITOLO) VALUES (4, 'Aprile')"));
    inst.companyExec(QStringLiteral("INSERT INTO STOSCAFORT (ID, TITOLO) VALUES (8, 'Aprile')"));
    // Two headers share the title, and the test accepts either id because no order is promised
    // between them.
    inst.companyExec(QStringLiteral("INSERT INTO STOSCAFORT (ID, TITOLO) VALUES (9, 'Aprile')"));
    EXPECT_EQ(dm->IDIntScaC(QStringLiteral("Aprile")), 4);
    EXPECT_EQ(dm->IDIntScaF(QStringLiteral("Aprile")), 0);
    EXPECT_EQ(dm->IDStoScaCliT(QStringLiteral("Aprile")), 0);
    const int primo = dm->IDStoScaForT(QStringLiteral("Aprile"));
    EXPECT_TRUE(primo == 8 || primo == 9);
    // Same title in lower case: the search distinguishes case and returns 0.
    EXPECT_EQ(dm->IDIntScaC(QStringLiteral("aprile")), 0);

    QDate data(2025, 3, 1);
    {
        // The driver must exist before InserisciData is called, because the call waits on a modal
        // dialog and the driver is what fills it in and closes it. The block ends its life before
        // the next dialog.
        plat::ModalDriver d([](plat::Form& f) {
            auto& p = static_cast<TInsDataForm&>(f);
            EXPECT_EQ(p.caption(), QStringLiteral("Incasso"));
            EXPECT_EQ(p.LabelInfo->text(), QStringLiteral("Data incasso"));
            // The dialog opens with the date passed in, shown as day/month/year; the new date is
            // typed in the same form.
            EXPECT_EQ(p.EditValoreData->text(), QStringLiteral("01/03/2025"));
            p.EditValoreData->setText(QStringLiteral("15/03/2025"));
            p.ButtonOk->click();
        });
        EXPECT_TRUE(dm->InserisciData(QStringLiteral("Incasso"), QStringLiteral("Data incasso"), data));
    }
    EXPECT_EQ(data, QDate(2025, 3, 15));
    {
        plat::ModalDriver d([](plat::Form& f) {
            auto& p = static_cast<TInsDataForm&>(f);
            // A valid new date is typed before cancelling, so the unchanged value afterwards shows
            // that Cancel discards it and that the date stays at 15 March from the first dialog.
            p.EditValoreData->setText(QStringLiteral("20/03/2025"));
            p.ButtonCancel->click();
        });
        EXPECT_FALSE(dm->InserisciData(QStringLiteral("Incasso"), QStringLiteral("Data incasso"), data));
    }
    EXPECT_EQ(data, QDate(2025, 3, 15));
}

// A call parameter already recorded is kept; an archive that is not there
// is told and leaves the module without connection.
TEST_F(ModuloScadenze, MissingArchiveIsToldAtCreation)
{
    TTabXForm** slot = inst.openContext(utente);
    TTabXForm* ctx = *slot;
    // Closes the connection opened with the context; otherwise the module could go on using the
    // archive that does exist.
    ctx->IBDatabase1.disconnect();
    // Records a path to a file that does not exist. This has to come before the module is built,
    // since the archive is looked up during construction.
    ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(), inst.companyFolder() + QStringLiteral("manca.fdb"),
                   QString(), QString(), QString(), QString(), QString::number(utente));
    // Must be in place before the constructor runs, as that is where the message is shown.
    plat::ScriptedMessages msgs;
    TDataModuleScadPagF m(slot);
    EXPECT_FALSE(m.Connesso());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: l'archivio non è stato trovato.\nImpossibile procedere")});
    // The failed connection must leave the recorded path as it was.
    EXPECT_EQ(ctx->GetV(QStringLiteral("Archivio")), inst.companyFolder() + QStringLiteral("manca.fdb"));
    // This module was not built just to read, yet without a connection it must not have started
    // its lock transaction.
    EXPECT_FALSE(m.TransactionLockScadCli.inTransaction());
}
