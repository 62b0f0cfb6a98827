/*
 * Tests the saving of a journal registration from the edit page against a test archive, reading
 * the result back with SQL. Each test inserts a bare header row, builds a page over it and fills
 * it from a Digitato, then calls Memorizza and compares the messages, the PNOTA header and the
 * PNOTAMOV movements with what is expected. Refusals by a check come back as false with a message,
 * while failed database writes come out as ErroreContabilita. The last test goes through the
 * buttons of the whole journal window instead. The context reads through a transaction of its own,
 * so every change made directly in the archive has to be followed by vistaNuova before the page
 * can see it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/TipiContab.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaEdit2Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// What the user typed into the page: by default a purchase invoice of
// supplier 2000 (causal 2, register A 1) for 244,00 that balances.
struct Digitato {
    QString persona = QStringLiteral("2000");
    QString dataDoc = QStringLiteral("08/03/2025");
    QString nDoc = QStringLiteral("F/1");
    QString importo = QStringLiteral("244");
    QString anno, mese;
    // Tested with isNull, so a causal is hooked by pagina only when a test assigns one. Otherwise
    // the page keeps the causal 2 that testata writes in the header.
    QString causale;  // another causal to hook, when set
    // The order matters to the tests, which change rows by index: 0 is the cost, 1 the supplier, 2
    // the VAT row. The rows balance because debit 200 plus the tax of 44 equals credit 244; the
    // taxable 200 of the VAT row only describes the cost already in row 0 and is not added again.
    TMovimenti movimenti = {
        mov("03001000001", "D", 200),
        mov("02001000001", "A", 244),
        iva("22", "02002000002", "D", 200, 44),
    };

    // A row for the main grid: it carries its value in ImportoTotale and leaves the VAT code
    // unset.
    static TPNotaMov mov(const char* conto, const char* da, double importo)
    {
        TPNotaMov m;
        m.Conto = QLatin1String(conto);
        m.DareAvere = QLatin1String(da);
        m.ImportoTotale = importo;
        return m;
    }
    // A row for the VAT grid: the value is split into taxable and tax, and ImportoTotale is left
    // alone. The rate is 22 whatever the code, so a test that passes another code must not rely on
    // the rate matching it.
    static TPNotaMov iva(const char* codice, const char* conto, const char* da, double imponibile, double imposta)
    {
        TPNotaMov m;
        m.CodiceIva = QLatin1String(codice);
        m.Conto = QLatin1String(conto);
        m.DareAvere = QLatin1String(da);
        m.Imponibile = imponibile;
        m.Imposta = imposta;
        m.Aliquota = 22;
        return m;
    }
};

// The messages shown, readable in a failure.
std::string testi(const QStringList& t) { return t.join(QStringLiteral(" | ")).toStdString(); }

// googletest builds a new fixture for each test, so members start afresh and the tests can reuse
// codes such as 5001. Within one test the archive is shared by all the cases of a loop, which is
// why those cases undo their own changes.
class PartitaEdit2SalvaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The context comes first because the accounting module is constructed on it.
        slot = a.contesto(a.utente);
        modulo = std::make_unique<TDataModuleContabF>(slot);
    }

    // The header row the journal window inserts before the user types.
    void testata(int codice, int numero = 1, const char* esercizio = "C")
    {
        // Only the key columns are filled. IMPORTO, NDOCUMENTO and the others stay NULL, and the
        // tests use that to tell a header that was never saved from one that was. The date is
        // fixed at 10/03/2025, the day against which the lock, closing and document dates of the
        // cases are chosen. Headers of the same day need different numbers: the tests of failed
        // writes provoke their error by repeating one.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE) "
                             "VALUES (%1, '2025-03-10', %2, '%3', '2')")
                  .arg(codice)
                  .arg(numero)
                  .arg(QLatin1String(esercizio)));
        vistaNuova();
    }
    // Builds a page as the user would leave it just before saving. The header row for codice must
    // already exist, so testata is called first. The order of the steps follows the use of the
    // page: initialise, open for insertion, hook the causal, then the person and the other fields,
    // and the movements last.
    std::unique_ptr<TPartitaEdit2Frame> pagina(int codice, const Digitato& d = Digitato())
    {
        auto f = std::make_unique<TPartitaEdit2Frame>();
        f->TabX = slot;
        // The page takes the address of a pointer to the module, not the module itself, so the
        // pointer has to be a member that outlives the page. It is filled on the next line, before
        // Inizializza runs.
        f->ModuloContabile = &modulo_;
        modulo_ = modulo.get();
        f->Inizializza();
        f->SettaPerInserimento(QString::number(codice));
        f->AbilitaControlli(true);
        if (!d.causale.isNull()) {
            f->EditCausale->setText(d.causale);
            f->AgganciaCausale(d.causale);
        }
        f->EditPersona->setText(d.persona);
        // Runs the timer work left pending by the person code now, without waiting for the event
        // loop, so that it cannot fall in the middle of a later step or of the save.
        f->EseguiTimerInSospeso();
        f->EditDataDoc->setText(d.dataDoc);
        f->EditNDoc->setText(d.nDoc);
        f->EditImporto->setText(d.importo);
        f->EditAnnoCompLiqIva->setText(d.anno);
        f->EditMeseCompLiqIva->setText(d.mese);
        // Takes both kinds of row in one list and adds them to the rows already in the grids. With
        // the default data two end up in TabMovimenti1 and one, the VAT row, in TabMovimenti2.
        f->AggiungiMovimentiSuGriglie(d.movimenti);
        return f;
    }
    // The context's transaction holds one view of the archive: after a
    // change made outside it, it starts again to see it.
    void vistaNuova()
    {
        // With no transaction open there is no old view to drop, so nothing needs to be done.
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.restart();
    }
    // The value arrives as text and toInt gives 0 for text that is not a number, so an expected
    // count of 0 is also met by an empty result.
    int conta(const QString& sql) { return a.val(sql).toInt(); }
    int movimenti(int codice) { return conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = %1").arg(codice)); }
    // The column name is spliced into the statement, so it must be a literal of the test. NULL and
    // an empty string look the same in the result; where the difference matters, a test asks with
    // IS NULL.
    QString colonna(int codice, const char* c)
    {
        return a.val(QStringLiteral("SELECT %1 FROM PNOTA WHERE CODICEINTERNO = %2").arg(QLatin1String(c)).arg(codice));
    }

    // Declared before the module so that it is destroyed after it: members go in reverse order,
    // and the module works on a context that comes from this archive.
    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleContabF> modulo;
    // A plain copy of the pointer held by modulo, needed only because the page wants the address
    // of a raw pointer. It owns nothing.
    TDataModuleContabF* modulo_ = nullptr;
};

// ---------------------------------------------------------------- the checks, in order

TEST_F(PartitaEdit2SalvaTest, EachCheckRefusesWithItsTextAndStoresNothing)
{
    // An earlier registration with the same supplier, document number and document date as the
    // default input. Its number 7 and its date 01/03/2025 are what the question quotes back to the
    // user.
    const QString doppione = QStringLiteral(
        "INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, NDOCUMENTO, "
        "DATADOCUMENTO, TIPOREGISTROIVA, NREGISTROIVA, CODICEFORNITORE) "
        "VALUES (4001, '2025-03-01', 7, 'C', '2', 'F/1', '2025-03-08', 'A', 1, '2000')");
    // One refusal. Starting from input that would be saved, each case spoils one thing, so the
    // expected message can only come from the check under test.
    struct Caso {
        const char* nome;
        // The statements in prima run before the page is built, those in dopo after the
        // assertions. Whatever prima changes must be put back by dopo, or the next cases would
        // stop at the wrong check.
        QStringList prima, dopo;  // statements around the case
        std::function<void(Digitato&)> digita;
        // For states that cannot be prepared in Digitato: a null causale there means "leave it as
        // it is", so the empty causal has to be made by clearing the field on the finished page.
        std::function<void(TPartitaEdit2Frame&)> poi;  // after the page is filled
        QString messaggio;
        // 0 means that the case expects no question. The questions are answered with mrNo, which
        // turns them into refusals.
        int risposta = 0;  // the answer to a question
    };
    // The dates sit on the edge: a lock or closing date of 10/03/2025 refuses a registration of
    // that same day, and the next test shows that 09/03/2025 lets it pass. The amounts do the
    // same. With 200,01 in the first row the debit is 244,01 against a credit of 244, so one cent
    // is enough to refuse. With an amount of 250 the rows still balance, but the VAT section adds
    // up to 200 + 44 = 244 and is refused for that reason alone.
    const Caso casi[] = {
        {"lock date", {"INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'AbilitaBloccoData', '1')",
                       "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'DataLimiteBlocco', '10/03/2025')"},
         {"DELETE FROM TABX WHERE NOME IN ('AbilitaBloccoData', 'DataLimiteBlocco')"}, nullptr, nullptr,
         QStringLiteral("Attenzione: la registrazione presenta una data precedente alla data blocco 10/03/2025")},
        {"closing", {"INSERT INTO LOGCHIUAPECONT (DATACHIUSURA, DATAAPERTURA) VALUES ('2025-03-10', '2025-03-11')"},
         {"DELETE FROM LOGCHIUAPECONT"}, nullptr, nullptr,
         QStringLiteral("Attenzione: la registrazione presenta una data precedente alla data dell'ultima chiusura 10/03/2025")},
        {"no causal", {}, {}, nullptr, [](TPartitaEdit2Frame& f) { f.EditCausale->clear(); },
         QStringLiteral("Attenzione: causale non definita")},
        {"unknown causal", {}, {}, [](Digitato& d) { d.causale = QStringLiteral("99"); }, nullptr,
         QStringLiteral("Attenzione: la causale impostata non esiste")},
        {"year of two digits", {}, {}, [](Digitato& d) { d.anno = QStringLiteral("25"); }, nullptr,
         QStringLiteral("Attenzione: specificare un anno di competenza valido per la liquidazione IVA")},
        {"month of one digit", {}, {}, [](Digitato& d) { d.mese = QStringLiteral("4"); }, nullptr,
         QStringLiteral("Attenzione: specificare un mese di competenza valido per la liquidazione IVA")},
        {"month not a number", {}, {}, [](Digitato& d) { d.mese = QStringLiteral("0x"); }, nullptr,
         QStringLiteral("Attenzione: specificare un mese di competenza valido per la liquidazione IVA")},
        {"amount not a number", {}, {}, [](Digitato& d) { d.importo = QStringLiteral("24a"); }, nullptr,
         QStringLiteral("Attenzione: non è stato impostato un valore numerico valido per importo")},
        {"zero amount under ControlloImporti", {"UPDATE CAUSALI SET CONTROLLOIMPORTI = 1 WHERE CODICE = 2"},
         {"UPDATE CAUSALI SET CONTROLLOIMPORTI = NULL WHERE CODICE = 2"}, [](Digitato& d) { d.importo = QStringLiteral("0"); },
         nullptr, QStringLiteral("Attenzione: è necessario impostare un importo non nullo")},
        {"empty amount under ControlloImporti", {"UPDATE CAUSALI SET CONTROLLOIMPORTI = 1 WHERE CODICE = 2"},
         {"UPDATE CAUSALI SET CONTROLLOIMPORTI = NULL WHERE CODICE = 2"}, [](Digitato& d) { d.importo.clear(); }, nullptr,
         QStringLiteral("Attenzione: è necessario impostare un importo")},
        {"no supplier", {}, {}, [](Digitato& d) { d.persona.clear(); }, nullptr,
         QStringLiteral("Attenzione: è necessario impostare un fornitore")},
        {"unknown supplier", {}, {}, [](Digitato& d) { d.persona = QStringLiteral("9999"); }, nullptr,
         QStringLiteral("Attenzione: il fornitore impostato non esiste")},
        {"document date", {"UPDATE CAUSALI SET DATADOCUMENTO = 1 WHERE CODICE = 2"},
         {"UPDATE CAUSALI SET DATADOCUMENTO = NULL WHERE CODICE = 2"}, [](Digitato& d) { d.dataDoc = QStringLiteral("31/02/2025"); },
         nullptr, QStringLiteral("Attenzione: è stata impostata una data documento non valida")},
        {"duplicate purchase invoice", {"UPDATE TIPOREG SET TIPOIVA = 'C' WHERE CODICE = 'A'", doppione},
         {"UPDATE TIPOREG SET TIPOIVA = NULL", "DELETE FROM PNOTA WHERE CODICEINTERNO = 4001"}, nullptr, nullptr,
         QStringLiteral("Attenzione: probabile inserimento doppio di una fattura. Proseguire lo stesso?\r\r"
                        "(Vedi registrazione n° 7 del 01/03/2025)"),
         plat::mrNo},
        {"improper account", {}, {},
         [](Digitato& d) { d.movimenti[0].Conto = QStringLiteral("09999000001"); }, nullptr,
         QStringLiteral("Attenzione: rilevati conti impropri nella registrazione, questo potrebbe portare ad irregolarità "
                        "nella stampa bilancio. Memorizzare ugualmente?"),
         plat::mrNo},
        {"improper side", {}, {}, [](Digitato& d) { d.movimenti[1].DareAvere = QStringLiteral("X"); }, nullptr,
         QStringLiteral("Attenzione: rilevati segni impropri nella registrazione")},
        {"VAT row without side", {}, {}, [](Digitato& d) { d.movimenti[2].DareAvere.clear(); }, nullptr,
         QStringLiteral("Attenzione: manca un segno nei movimenti (sezione IVA)")},
        {"main row without side", {}, {}, [](Digitato& d) { d.movimenti[0].DareAvere.clear(); }, nullptr,
         QStringLiteral("Attenzione: manca un segno nei movimenti")},
        {"main row without account", {}, {}, [](Digitato& d) { d.movimenti[0].Conto.clear(); }, nullptr,
         QStringLiteral("Attenzione: manca un conto nei movimenti")},
        {"one cent off", {}, {}, [](Digitato& d) { d.movimenti[0].ImportoTotale = 200.01; }, nullptr,
         QStringLiteral("Attenzione: quadratura non nulla")},
        {"VAT section against the amount", {}, {}, [](Digitato& d) { d.importo = QStringLiteral("250"); }, nullptr,
         QStringLiteral("Attenzione: gli importi movimentati nella sezione IVA non quadrano con l'importo della "
                        "registrazione")},
    };
    // Every case gets its own code and, from the same counter, its own number of the day: 5001 has
    // number 1, 5002 number 2. The headers are not deleted between cases, so repeated numbers
    // would collide.
    int codice = 5000;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ++codice;
        testata(codice, codice - 5000);
        for (const QString& s : c.prima) a.sql(s);
        // The statements of prima ran outside the context's transaction, and without this the page
        // would still work on the settings from before them.
        vistaNuova();
        Digitato d;
        if (c.digita) c.digita(d);
        auto f = pagina(codice, d);
        if (c.poi) c.poi(*f);
        // Created after the page is filled, so it records only what Memorizza shows.
        plat::ScriptedMessages msg;
        if (c.risposta) msg.answer(c.risposta);
        EXPECT_FALSE(f->Memorizza(QString::number(codice), 1));
        // Comparing the whole joined list also proves that the save stopped at the first failed
        // check, since a second message would make the texts differ.
        EXPECT_EQ(testi(msg.texts()), testi({c.messaggio}));
        EXPECT_EQ(movimenti(codice), 0);
        // testata leaves the amount NULL, so an empty value here means that the header was not
        // updated either.
        EXPECT_EQ(colonna(codice, "IMPORTO"), QString());
        // A refusal must leave the input on the page for the user to correct.
        EXPECT_EQ(f->EditImporto->text(), d.importo);
        for (const QString& s : c.dopo) a.sql(s);
        vistaNuova();
    }
}

// The counterpart of the refusals: values just inside the limits, and notices that inform without
// stopping. In each case Memorizza returns true and all the rows are stored.
TEST_F(PartitaEdit2SalvaTest, BoundariesAndNoticesLetTheSaveGoOn)
{
    struct Caso {
        const char* nome;
        QStringList prima, dopo;
        std::function<void(Digitato&)> digita;
        // The notices expected, with an empty list meaning that the save must be silent.
        QStringList messaggi;
    };
    // The invoice case inserts the same earlier registration as the duplicate check above, but
    // leaves TIPOIVA of the register unset, and so no question is asked. Its row 4001 stays in the
    // archive for the cases that follow. The document date of 11/03/2025 is one day after the
    // registration and brings only a notice.
    const Caso casi[] = {
        {"a day after the lock date and the closing",
         {"INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'AbilitaBloccoData', '1')",
          "INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'DataLimiteBlocco', '09/03/2025')",
          "INSERT INTO LOGCHIUAPECONT (DATACHIUSURA, DATAAPERTURA) VALUES ('2025-03-09', '2025-03-10')"},
         {"DELETE FROM TABX WHERE NOME IN ('AbilitaBloccoData', 'DataLimiteBlocco')", "DELETE FROM LOGCHIUAPECONT"},
         nullptr, {}},
        {"zero amount without ControlloImporti", {}, {},
         [](Digitato& d) {
             // The rows move 10 on each side while the amount is 0. With no VAT row and a causal
             // that does not ask for the amount control, the two are not compared.
             d.importo = QStringLiteral("0");
             d.movimenti = {Digitato::mov("03001000001", "D", 10), Digitato::mov("02001000001", "A", 10)};
             d.causale = QStringLiteral("5");
         },
         {}},
        {"document later than the registration", {"UPDATE CAUSALI SET DATADOCUMENTO = 1 WHERE CODICE = 2"},
         {"UPDATE CAUSALI SET DATADOCUMENTO = NULL WHERE CODICE = 2"},
         [](Digitato& d) { d.dataDoc = QStringLiteral("11/03/2025"); },
         {QStringLiteral("Attenzione: la data registrazione è antecedente alla data documento")}},
        {"the same invoice in a register that is not of purchases",
         {"INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, NDOCUMENTO, "
          "DATADOCUMENTO, TIPOREGISTROIVA, NREGISTROIVA, CODICEFORNITORE) "
          "VALUES (4001, '2025-03-01', 7, 'C', '2', 'F/1', '2025-03-08', 'A', 1, '2000')"},
         {}, nullptr, {}},
        {"VAT account with no tax",
         {},
         {},
         [](Digitato& d) { d.movimenti.push_back(Digitato::iva("4", "02002000002", "D", 0, 0)); },
         {QStringLiteral("Avviso: è stato inserito un conto con importo nullo (sezione IVA)")}},
        {"tax without a VAT account",
         {},
         {},
         [](Digitato& d) {
             // The tax is posted by an ordinary row, and the VAT row without an account only
             // documents it. The balance is 200 + 44 = 244 on both sides, so the 44 of the VAT row
             // must not count: with it the debit would be 288.
             d.movimenti = {Digitato::mov("03001000001", "D", 200), Digitato::mov("02002000001", "D", 44),
                            Digitato::mov("02001000001", "A", 244), Digitato::iva("22", "", "D", 200, 44)};
         },
         {QStringLiteral("Avviso: potrebbe mancare un conto nei movimenti (sezione IVA)")}},
        {"tax without a VAT account beside the VAT treasury account",
         {"INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'ContoErarioIVAAcq', '02002000002')"},
         {"DELETE FROM TABX WHERE NOME = 'ContoErarioIVAAcq'"},
         [](Digitato& d) {
             // The same rows as in the previous case, except that the 44 goes to the account
             // configured as ContoErarioIVAAcq. That explains the missing account on the VAT row,
             // so the notice is not given.
             d.movimenti = {Digitato::mov("03001000001", "D", 200), Digitato::mov("02002000002", "D", 44),
                            Digitato::mov("02001000001", "A", 244), Digitato::iva("22", "", "D", 200, 44)};
         },
         {}},
        {"withholding supplier without its register row", {"UPDATE FORNITO SET ESISTERITENUTAACC = '1'"},
         {"UPDATE FORNITO SET ESISTERITENUTAACC = NULL"}, nullptr,
         {QStringLiteral("Avvertimento: Deve essere generata la scadenza della ritenuta d'acconto")}},
    };
    int codice = 6000;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ++codice;
        testata(codice, codice - 6000);
        for (const QString& s : c.prima) a.sql(s);
        vistaNuova();
        Digitato d;
        if (c.digita) c.digita(d);
        auto f = pagina(codice, d);
        plat::ScriptedMessages msg;
        EXPECT_TRUE(f->Memorizza(QString::number(codice), 1));
        EXPECT_EQ(testi(msg.texts()), testi(c.messaggi));
        // Rows with no tax or with no account are stored like the others; only wholly empty rows
        // are dropped, as a later test shows.
        EXPECT_EQ(movimenti(codice), int(d.movimenti.size()));
        for (const QString& s : c.dopo) a.sql(s);
        vistaNuova();
    }
}

// A tax set by hand is saved as it is and without the notice that it is not
// recomputed, whichever VAT column the cursor rests on.
TEST_F(PartitaEdit2SalvaTest, AHandSetTaxIsSavedSilentlyWithTheCursorOnTheVatColumns)
{
    int codice = 6100;
    // The column with the cursor matters because a save can be asked for while a VAT cell is still
    // current, and leaving that cell must not recompute the tax.
    for (const char* colonna : {"CodiceIva", "Imponibile", "Imposta"}) {
        SCOPED_TRACE(colonna);
        ++codice;
        testata(codice, codice - 6100);
        Digitato d;
        d.importo = QStringLiteral("244,01");
        // 22% of 200 is 44,00, so 44,01 can only be a tax set by hand. The supplier row and the
        // amount carry the same extra cent, and the registration still balances at 244,01.
        TPNotaMov iva = Digitato::iva("22", "02002000002", "D", 200, 44.01);
        iva.DescrizioneSupplementare = QStringLiteral("Arrotondata imposta");
        d.movimenti = {Digitato::mov("03001000001", "D", 200), Digitato::mov("02001000001", "A", 244.01), iva};
        auto f = pagina(codice, d);
        plat::ScriptedMessages msg;
        auto* m = static_cast<plat::DatasetModel*>(f->GridMovimenti2->model());
        f->TabMovimenti2.first();
        f->GridMovimenti2->setCurrentIndex(m->index(0, m->columnOfField(QLatin1String(colonna))));
        // Drops anything shown while the cursor was being placed, so that the check below concerns
        // the save alone.
        msg.clear();
        QStringList finestre;
        // Notes and cancels any modal window that opens. Without it an unexpected window would
        // block the test instead of making it fail.
        plat::ModalDriver drv([&](plat::Form& w) {
            finestre << w.caption();
            w.setModalResult(plat::mrCancel);
        });
        EXPECT_TRUE(f->Memorizza(QString::number(codice), 1));
        EXPECT_EQ(testi(msg.texts()), std::string());
        EXPECT_TRUE(finestre.isEmpty()) << finestre.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(a.val(QStringLiteral("SELECT IMPOSTA FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = %1 AND CODICEIVA = 22")
                            .arg(codice)),
                  QStringLiteral("44,01"));
    }
}

// ---------------------------------------------------------------- what is stored

TEST_F(PartitaEdit2SalvaTest, StoresTheHeaderAndTheNonEmptyRowsAndGivesTheProtocolOnce)
{
    // Exercise P in place of the default C, to show that the save keeps the value of the
    // pre-inserted header.
    testata(5001, 1, "P");
    Digitato d;
    // The apostrophe is there on purpose: here and in the two descriptions below it is stored as
    // an acute accent, so F'1 is read back as F´1.
    d.nDoc = QStringLiteral("F'1");
    d.anno = QStringLiteral("2025");
    d.mese = QStringLiteral("04");
    // A lower-case side is accepted and stored as A.
    d.movimenti[1].DareAvere = QStringLiteral("a");
    d.movimenti[1].DescrizioneSupplementare = QStringLiteral("saldo");
    auto f = pagina(5001, d);
    f->EditDescrSuppl->setText(QStringLiteral("Merce dell'anno"));
    f->NoteRegistrazione = QStringLiteral("Merce dell'anno, consegna di marzo");
    f->EditPagamento->setText(QStringLiteral("1"));
    // A row left empty in each grid, the cursor resting on it.
    f->TabMovimenti1.append();
    // Posted without any value. The save must skip these rows and leave no gap in the numbering:
    // five rows on the page become NRIGA 1 to 3.
    f->TabMovimenti1.post();
    f->TabMovimenti2.append();
    f->TabMovimenti2.post();

    plat::ScriptedMessages msg;
    ASSERT_TRUE(f->Memorizza(QStringLiteral("5001"), 2)) << testi(msg.texts());
    EXPECT_EQ(testi(msg.texts()), "");
    const struct {
        const char* colonna;
        const char* valore;
    } attesi[] = {
        {"DATAREGISTRAZIONE", "10/03/2025"}, {"NREGISTRAZIONE", "1"}, {"ESERCIZIO", "P"}, {"CAUSALE", "2"},
        {"DESCRIZIONESUPPLEMENTARE", "Merce dell´anno"}, {"NDOCUMENTO", "F´1"}, {"DATADOCUMENTO", "08/03/2025"},
        {"TIPOREGISTROIVA", "A"}, {"NREGISTROIVA", "1"}, {"NPROTOCOLLO", "1"}, {"CODICECLIENTE", ""},
        {"CODICEFORNITORE", "2000"}, {"IMPORTO", "244"}, {"IMPONIBILE", ""}, {"DIVISA", ""}, {"CAMBIO", ""},
        {"PAGAMENTO", "1"}, {"ANNOCOMPLIQIVA", "2025"}, {"MESECOMPLIQIVA", "04"},
        {"NOTE", "Merce dell´anno, consegna di marzo"},
    };
    for (const auto& c : attesi) EXPECT_EQ(colonna(5001, c.colonna), QString::fromUtf8(c.valore)) << c.colonna;
    // The table above reads NULL as empty text. This count tells the two apart and requires a real
    // NULL in the columns that do not apply.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = 5001 AND IMPONIBILE IS NULL AND "
                                   "DIVISA IS NULL AND CAMBIO IS NULL AND CODICECLIENTE IS NULL")),
              1);
    // Puts all the rows into one string so that order, numbering and values are checked together.
    // COALESCE is needed because joining a NULL with || makes the whole row NULL. The amounts have
    // a decimal point here because the database turns them into text. Main rows come before VAT
    // rows and hold VAT code 0, not NULL.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(NRIGA || ':' || CONTO || ':' || DAREAVERE || ':' || IMPORTOTOTALE || ':' || "
                                   "COALESCE(CODICEIVA, '-') || ':' || IMPONIBILE || ':' || IMPOSTA || ':' || "
                                   "COALESCE(DESCRIZIONESUPPLEMENTARE, '-'), ' ') "
                                   "FROM (SELECT * FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = 5001 ORDER BY NRIGA)")),
              QStringLiteral("1:03001000001:D:200.00:0:0.00:0.00:- 2:02001000001:A:244.00:0:0.00:0.00:saldo "
                             "3:02002000002:D:0.00:22:200.00:44.00:-"));
    EXPECT_EQ(f->EditNProtocollo->text(), QStringLiteral("1"));

    // Saved again: the movements are rewritten, the protocol stays.
    ASSERT_TRUE(f->Memorizza(QStringLiteral("5001"), 2));
    EXPECT_EQ(movimenti(5001), 3);
    EXPECT_EQ(colonna(5001, "NPROTOCOLLO"), QStringLiteral("1"));
    // Had the second save taken a new protocol, the maximum would be 2.
    EXPECT_EQ(a.val(QStringLiteral("SELECT MAX(NPROTOCOLLO) FROM PNOTA")), QStringLiteral("1"));
}

// ---------------------------------------------------------------- failed writes

TEST_F(PartitaEdit2SalvaTest, AFailedHeaderUpdateCommitsNothingAndKeepsThePreInsertedHeaderAndThePage)
{
    testata(5001, 1);
    testata(5002, 2);
    auto f = pagina(5001);
    ASSERT_TRUE(f->Memorizza(QStringLiteral("5001"), 2));

    // Changed movements and a number of the day that another registration
    // holds: the header update fails, the movements stay as they were.
    f->TabMovimenti1.first();
    f->TabMovimenti1.edit();
    f->TabMovimenti1.fieldByName(QStringLiteral("DescrizioneSupplementare")).setValue(QStringLiteral("nuova"));
    f->TabMovimenti1.post();
    // Number 2 belongs to registration 5002 of the same day. The input passes the checks of the
    // page, so the error comes from the database.
    f->EditNRegistrazione->setText(QStringLiteral("2"));
    plat::ScriptedMessages msg;
    try {
        f->Memorizza(QStringLiteral("5001"), 2);
        ADD_FAILURE() << "no error";
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore interno durante il salvataggio dei dati:\r"))) << e.what();
    }
    EXPECT_EQ(colonna(5001, "NREGISTRAZIONE"), QStringLiteral("1"));
    EXPECT_EQ(movimenti(5001), 3);
    // The count of three above would also hold if the rows had been rewritten, so the new text is
    // looked for as well.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE DESCRIZIONESUPPLEMENTARE = 'nuova'")), 0);

    // A new registration: its header row survives the failure, the page
    // keeps what was typed, and a later save completes it.
    testata(5003, 3);
    auto g = pagina(5003);
    g->EditNRegistrazione->setText(QStringLiteral("2"));
    msg.clear();
    EXPECT_THROW(g->Memorizza(QStringLiteral("5003"), 1), ErroreContabilita) << testi(msg.texts());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = 5003")), 1);
    EXPECT_EQ(movimenti(5003), 0);
    EXPECT_EQ(g->EditImporto->text(), QStringLiteral("244"));
    EXPECT_EQ(g->TabMovimenti1.recordCount() + g->TabMovimenti2.recordCount(), 3);
    // Its own number again. The same page is saved without being reopened, which proves that the
    // failure left it usable.
    g->EditNRegistrazione->setText(QStringLiteral("3"));
    ASSERT_TRUE(g->Memorizza(QStringLiteral("5003"), 1));
    EXPECT_EQ(movimenti(5003), 3);
    EXPECT_EQ(colonna(5003, "IMPORTO"), QStringLiteral("244"));
}

TEST_F(PartitaEdit2SalvaTest, AFailedMovementLeavesThePreviousMovementsAndTheHeader)
{
    a.sql(QStringLiteral("CREATE EXCEPTION RIGA_RIFIUTATA 'riga rifiutata'"));
    // Makes the database refuse one chosen row, so the failure happens while the movements are
    // being written and not in a check.
    a.sql(QStringLiteral("CREATE TRIGGER PNOTAMOV_RIFIUTA FOR PNOTAMOV BEFORE INSERT AS BEGIN "
                         "IF (NEW.DESCRIZIONESUPPLEMENTARE = 'rifiuta') THEN EXCEPTION RIGA_RIFIUTATA; END"));
    testata(5001, 1);
    auto f = pagina(5001);
    ASSERT_TRUE(f->Memorizza(QStringLiteral("5001"), 2));
    f->EditNDoc->setText(QStringLiteral("F/2"));
    // Added to the rows already on the page, 6 on each side: debit 200 + 6 + 44 and credit 244 + 6
    // both give 250. The checks pass, and the save gets as far as the trigger.
    f->AggiungiMovimentiSuGriglie({Digitato::mov("03001000001", "D", 6), Digitato::mov("02001000001", "A", 6)});
    f->TabMovimenti1.last();
    f->TabMovimenti1.edit();
    f->TabMovimenti1.fieldByName(QStringLiteral("DescrizioneSupplementare")).setValue(QStringLiteral("rifiuta"));
    f->TabMovimenti1.post();
    plat::ScriptedMessages msg;
    try {
        f->Memorizza(QStringLiteral("5001"), 2);
        ADD_FAILURE() << "no error " << testi(msg.texts());
    } catch (const ErroreContabilita& e) {
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore interno durante il salvataggio dei movimenti:\r"))) << e.what();
    }
    // Three are the rows of the first save. The page now holds five, so neither the deletion of
    // the old rows nor part of the new ones may survive.
    EXPECT_EQ(movimenti(5001), 3);
    // The document number was changed to F/2 on the page, so F/1 shows that the header update was
    // not kept either.
    EXPECT_EQ(colonna(5001, "NDOCUMENTO"), QStringLiteral("F/1"));
}

TEST_F(PartitaEdit2SalvaTest, AHeaderNoLongerThereIsRefusedAndItsMovementsStay)
{
    testata(5001, 1);
    auto f = pagina(5001);
    ASSERT_TRUE(f->Memorizza(QStringLiteral("5001"), 2));
    // Only the header is deleted. Its movements stay in PNOTAMOV, which makes the later count of
    // three meaningful.
    a.sql(QStringLiteral("DELETE FROM PNOTA WHERE CODICEINTERNO = 5001"));
    vistaNuova();
    f->AggiungiMovimentiSuGriglie({Digitato::mov("03001000001", "D", 1), Digitato::mov("02001000001", "A", 1)});

    plat::ScriptedMessages msg;
    // A vanished header is an ordinary refusal, with a message and false, unlike a failed write,
    // which throws.
    EXPECT_FALSE(f->Memorizza(QStringLiteral("5001"), 2));
    EXPECT_EQ(testi(msg.texts()), "Attenzione: la registrazione selezionata è in uso da parte di un altro utente o è "
                                  "già stata eliminata");
    EXPECT_EQ(movimenti(5001), 3);

    // A new registration whose header went: nothing is written for it.
    testata(5002, 2);
    auto g = pagina(5002);
    // Deleted after the page was opened, so it is the save itself that has to notice that the row
    // is gone.
    a.sql(QStringLiteral("DELETE FROM PNOTA WHERE CODICEINTERNO = 5002"));
    vistaNuova();
    msg.clear();
    EXPECT_FALSE(g->Memorizza(QStringLiteral("5002"), 1));
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(movimenti(5002), 0);
}

TEST_F(PartitaEdit2SalvaTest, InTheJournalAFailedSaveOfANewRegistrationKeepsItUntilAnnulla)
{
    testata(4001, 1);
    // The real window with both its pages, so the test covers the change of mode and the handling
    // of the error by the button, which direct calls to Memorizza leave out.
    TPartitaForm f(nullptr, slot);
    f.FramePartitaEdit1_1->EseguiTimerInSospeso();
    plat::ScriptedMessages msg;
    f.FramePartitaEdit1_1->ButtonNuovo->click();
    ASSERT_EQ(f.ModoInterfaccia, TPartitaForm::miInserimento) << testi(msg.texts());
    // Copied now because the code is needed after Annulla, when the window is no longer on this
    // registration.
    const QString nuovo = f.CodiceInterno;
    TPartitaEdit2Frame* e = f.FramePartitaEdit2_1;
    e->EditCausale->setText(QStringLiteral("5"));
    e->AgganciaCausale(QStringLiteral("5"));
    e->EditPersona->setText(QStringLiteral("2000"));
    e->EditImporto->setText(QStringLiteral("10"));
    e->AggiungiMovimentiSuGriglie({Digitato::mov("02001000001", "D", 10), Digitato::mov("01002000001", "A", 10)});
    // The number of the day that registration 4001 holds.
    e->EditNRegistrazione->setText(QStringLiteral("1"));

    e->ButtonMemorizza->click();
    EXPECT_EQ(f.ModoInterfaccia, TPartitaForm::miInserimento);
    // Through the button the error does not escape as an exception but reaches the user as one
    // message. ASSERT is used because the next line reads the first text.
    ASSERT_EQ(msg.shown().size(), 1u) << testi(msg.texts());
    EXPECT_TRUE(msg.texts().at(0).startsWith(QStringLiteral("Errore interno durante il salvataggio dei dati:\r")))
        << testi(msg.texts());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = ") + nuovo), 1);
    EXPECT_EQ(movimenti(nuovo.toInt()), 0);
    EXPECT_EQ(e->EditImporto->text(), QStringLiteral("10"));
    EXPECT_EQ(e->TabMovimenti1.recordCount(), 2);

    // Giving up removes the header row inserted by ButtonNuovo, which the failed save had left in
    // place.
    e->ButtonAnnulla->click();
    EXPECT_EQ(f.ModoInterfaccia, TPartitaForm::miConsultazione);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA WHERE CODICEINTERNO = ") + nuovo), 0);
}

} // namespace
