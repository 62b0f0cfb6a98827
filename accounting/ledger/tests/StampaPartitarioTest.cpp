// The ledger's print and export: what the report receives (constants, the
// account's header, the rows, the final balance), the text file written for
// the spreadsheet, the print dialog's options, its questions and its
// export, the print headers dialog, and the journal's "Stampa" opening it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/contab/IntStmpForm.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/ledger/FramePartitari.h"
#include "accounting/ledger/Partitario.h"
#include "accounting/ledger/StPartForm.h"
#include "accounting/ledger/StampaPartitario.h"
#include "framework/context/TabXForm.h"
#include "framework/print/direct/StZynStampa2.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/util/ErroreIO.h"
#include "platform/process/LibreOffice.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/FoglioCsv.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Follows a ledger from memory to paper, text file and spreadsheet, and through the dialogs that
// start those outputs. Most tests use one fixed ledger instead of calculating it, so the expected
// texts and amounts can be read off its rows. The archive supplies the account, person, headers
// and settings around it, and tests that depend on a setting write it before the data module is
// created. Print classes and dialogs receive the address of a pointer to that module, which
// therefore has to stay in place while they live. Modal windows and messages are answered by
// drivers set up before the click that opens them.
const QString kRossi = QStringLiteral("01001000001");
const QString kCassa = QStringLiteral("01002000001");

// A small ledger of the customer's account: the opening totals, a row whose
// causal and description hold the separator and a double quote, and a row
// with a long operation description.
TPartitario ledgerCliente()
{
    // The figures agree with each other: 1234.5 - 200 = 1034.5, less 80 gives 954.5, plus 0.3
    // gives 954.8, and the totals 1234.8 and 280 differ by that same 954.8. Changing an amount
    // means changing the later balances, the totals and the expected outputs.
    TPartitario p;
    p.Conto = kRossi;
    p.CliFor = cfCliente;
    // Code, date and number are left at their defaults, which is how an opening row differs from a
    // movement.
    TPartitario_Riga apertura;
    apertura.Dare = 1234.5;
    apertura.Avere = 200;
    apertura.Saldo = 1034.5;
    apertura.DescrizioneOperazione = QStringLiteral("Totali iniziali");
    TPartitario_Riga reso;
    reso.CodiceInterno = 17;
    reso.DataRegistrazione = QDate(2025, 3, 10);
    reso.NRegistrazione = 3;
    reso.Causale = QStringLiteral("Vendita; reso");
    reso.DescrizioneSupplementare = QStringLiteral("Merce \"fine serie\"");
    reso.Avere = 80;
    reso.Saldo = 954.5;
    reso.ContoContropartita = QStringLiteral("Merci c/vendite");
    reso.DescrizioneOperazione = QStringLiteral("Fattura 0031 del 14/01/2025 Vendita; reso");
    reso.NProtocollo = 15;
    reso.DataDocumento = QDate(2025, 1, 14);
    reso.NDocumento = QStringLiteral("0031");
    TPartitario_Riga incasso;
    incasso.CodiceInterno = 18;
    incasso.DataRegistrazione = QDate(2025, 3, 11);
    incasso.NRegistrazione = 1;
    incasso.Causale = QStringLiteral("Incasso immediato");
    // The sum is not exactly 0.3 in binary, so the export has to round to print "0,3" rather than
    // a long tail of digits.
    incasso.Dare = 0.1 + 0.2;
    incasso.Saldo = 954.8;
    incasso.ContoContropartita = QStringLiteral("Cassa");
    incasso.DescrizioneOperazione = QStringLiteral("Incasso immediato della fattura di gennaio");
    p.Righe = {apertura, reso, incasso};
    p.NumeroMovimenti = 2;
    p.TotaleDare = 1234.8;
    p.TotaleAvere = 280;
    return p;
}

// Records the page texts of every print job that ends.
struct Pagine {
    // Jobs are counted over the life of the object, while the texts are those of the last job
    // alone.
    int lavori = 0;
    QStringList testi;
    Pagine()
    {
        plat::report::ReportJob::setFinishedObserver([this](const plat::report::ReportJob& j) {
            ++lavori;
            testi.clear();
            for (int p = 0; p < j.document().pageCount(); ++p) testi += j.document().pageTexts(p);
        });
    }
    // The observer is set through a static call and captures this object, so it must be removed
    // before the object goes; a job ending later would write into destroyed members.
    ~Pagine() { plat::report::ReportJob::setFinishedObserver(nullptr); }
};

QString leggi(const QString& file)
{
    // An unreadable file gives a marker text instead of an empty string, so a failed check tells a
    // missing file from an empty one.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<non letto>");
}

// Prepares the customer's data but leaves the module to apri, so that a test can first write the
// settings and rows it needs.
class StampaPartitario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The installed layout is found in the build's program folder.
        a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"),
                                qEnvironmentVariable("WARF_BIN_DIR") + QLatin1Char('/'));
        // Fills the fields that the report header shows for customer 1000; the agent code 7
        // matches the row inserted next, from which the agent's name is taken.
        a.sql(QStringLiteral("UPDATE CLIENTI SET AGENTE = '7', INDIRIZZO = 'Via Roma', NUMEROCIVICO = '12', CAP = '20100', "
                             "CITTA = 'Milano', PROVINCIA = 'MI', TELEFONO1 = '02 1234', PI = '01234567890', "
                             "CF = 'RSSMRA80A01F205X' WHERE CODICE = '1000'"));
        a.sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE) VALUES ('7', 'Verdi Marco')"));
    }
    // Creates the module for the main user and points cella at it. Its address is what print
    // objects and dialogs take, so it is a member and not a local.
    void apri()
    {
        slot = a.contesto(a.utente);
        modulo = std::make_unique<TDataModuleContabF>(slot);
        cella = modulo.get();
    }
    // The export's file entry for the user, in the company folder.
    QString percorsoExport(const QString& programma = QString())
    {
        // The stored name ends in .xls, while the returned path has no extension: the export
        // writes a .csv beside the .xls, and tests build both names from the same base.
        const QString nome = a.inst.companyFolder() + QStringLiteral("partitario.xls");
        a.sql(QStringLiteral("INSERT INTO PERCORSIPROGRAMMI VALUES (%1, 'EXCEL', 'STPARTITARIO', %2, '%3')")
                  .arg(a.utente)
                  .arg(programma.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + programma + QLatin1Char('\''),
                       nome));
        return a.inst.companyFolder() + QStringLiteral("partitario");
    }
    // Looks a report constant up by name and gives its text. A constant that was not passed gives
    // a marker, so it cannot be confused with one passed empty.
    static QString costante(TStZynStampa2& s, const char* nome)
    {
        for (int i = 0; i < s.Costanti.Conteggio(); ++i)
            if (s.Costanti.Voce(i).TipoDato().Nome == QLatin1String(nome)) return s.Costanti.Voce(i).Testo();
        return QStringLiteral("<manca>");
    }
    static QVariant testata(TStZynStampa2& s, const char* campo)
    {
        // The account's header is read from the first record, so the table is positioned there
        // before the field is fetched.
        s.Testate.first();
        return s.Testate.fieldByName(QLatin1String(campo)).value();
    }

    // The archive is declared first and so destroyed last, after the module that works on it.
    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleContabF> modulo;
    TDataModuleContabF* cella = nullptr;
};

// ---------------------------------------------------------------- print

TEST_F(StampaPartitario, TheReportReceivesHeadersOptionsTheCustomersHeaderAndTheRows)
{
    apri();
    // The two lines are stored under the ledger's print kind before the print is prepared, which
    // reads them back as Intestazione1 and Intestazione2.
    modulo->ScriviIntestazioneStampa({QStringLiteral("Ditta Prova Srl"), QStringLiteral("Via del Corso 1")}, tisPartitari);
    TStampaPartitario st(nullptr, &cella);
    // These indexes count from zero as in the dialog's radio groups, while the report receives
    // them counted from one: 1 becomes "2" and the number type 2 becomes "3".
    st.TipoReport = 1;
    st.TipoNumero = 2;
    st.SaldoProgressivo = true;
    st.DataInizio = QDate(2025, 1, 1);
    st.DataFine = QDate(2025, 3, 31);
    const TPartitario p = ledgerCliente();
    auto s = st.PreparaStampa(p);

    // The path starts from the "Directory bin" parameter that SetUp stored for this user.
    EXPECT_EQ(s->Report, qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/report/StPartitario.LST"));
    EXPECT_TRUE(QFileInfo::exists(s->Report)) << "installed with the program";
    EXPECT_EQ(s->Titolo, QStringLiteral("Stampa Partitario"));
    EXPECT_EQ(costante(*s, "Intestazione1"), QStringLiteral("Ditta Prova Srl"));
    EXPECT_EQ(costante(*s, "Intestazione2"), QStringLiteral("Via del Corso 1"));
    EXPECT_EQ(costante(*s, "TipoReport"), QStringLiteral("2"));
    EXPECT_EQ(costante(*s, "TipoNumero"), QStringLiteral("3"));
    EXPECT_EQ(costante(*s, "SaldoProgressivo"), QStringLiteral("1"));
    EXPECT_EQ(costante(*s, "Titolo"), QStringLiteral("PARTITARIO DEL CONTO: 01001000001 Rossi Spa dal 01/01/2025 al 31/03/2025"));

    // The address joins street and house number with a comma. Agent and payment are shown as
    // descriptions, which means they are looked up from the codes held by the customer.
    const std::pair<const char*, QVariant> attesi[] = {
        {"Conto", kRossi},
        {"DescrizioneConto", QStringLiteral("Rossi Spa")},
        {"TipoCliFor", QStringLiteral("Cliente")},
        {"CodicePersona", QStringLiteral("1000")},
        {"Pi", QStringLiteral("01234567890")},
        {"Cf", QStringLiteral("RSSMRA80A01F205X")},
        {"RagSoc", QStringLiteral("Rossi Spa")},
        {"CodiceAgente", 7},
        {"DescrizioneAgente", QStringLiteral("Verdi Marco")},
        {"DescrizionePagamento", QStringLiteral("Rimessa diretta")},
        {"Indirizzo", QStringLiteral("Via Roma, 12")},
        {"Cap", QStringLiteral("20100")},
        {"Citta", QStringLiteral("Milano")},
        {"Provincia", QStringLiteral("MI")},
        {"Telefono", QStringLiteral("02 1234")},
    };
    // Both sides are compared as text, so the agent code 7 matches whatever numeric or text type
    // the field has.
    for (const auto& [campo, valore] : attesi) EXPECT_EQ(testata(*s, campo).toString(), valore.toString()) << campo;
    // "ColonnaRiportoSaldo" not set: the debit balance goes to SaldoAvere.
    EXPECT_DOUBLE_EQ(testata(*s, "SaldoDare").toDouble(), 0);
    // The ledger's totals give 1234.8 - 280 = 954.8.
    EXPECT_DOUBLE_EQ(testata(*s, "SaldoAvere").toDouble(), 954.8);

    plat::MemTable& r = s->Righe;
    ASSERT_EQ(r.recordCount(), 3);
    r.first();
    EXPECT_TRUE(r.fieldByName(QStringLiteral("DataRegistrazione")).isNull()) << "the opening row has no date";
    EXPECT_EQ(r.fieldByName(QStringLiteral("CodiceInternoReg")).asInt64(), 0);
    r.next();
    // The operation description is cut at 30 characters for the report, which ends it at "Ve"; the
    // text export keeps it whole. Dates reach the report already formatted as day, month and year.
    const std::pair<const char*, QVariant> riga[] = {
        {"DataRegistrazione", QStringLiteral("10/03/2025")},
        {"CodiceInternoReg", 17},
        {"NRegistrazione", 3},
        {"Causale", QStringLiteral("Vendita; reso")},
        {"DescrizioneSupplementare", QStringLiteral("Merce \"fine serie\"")},
        {"Avere", 80},
        {"SaldoProg", 954.5},
        {"ControPartita", QStringLiteral("Merci c/vendite")},
        {"DescrizioneOperazione", QStringLiteral("Fattura 0031 del 14/01/2025 Ve")},
        {"NProtocollo", 15},
        {"DataDocumento", QStringLiteral("14/01/2025")},
        {"NumeroDocumento", QStringLiteral("0031")},
    };
    for (const auto& [campo, valore] : riga)
        EXPECT_EQ(r.fieldByName(QLatin1String(campo)).value().toString(), valore.toString()) << campo;

    // The installed layout prints them.
    Pagine pagine;
    // Anteprima opens a modal window, so the driver that closes it must exist before the call, or
    // the test would wait there.
    plat::ModalDriver anteprima([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    ASSERT_TRUE(s->Anteprima());
    EXPECT_EQ(pagine.lavori, 1);
    // The list is searched for a whole equal text, not for a part of one, so a title cut by the
    // layout would fail here.
    EXPECT_TRUE(pagine.testi.contains(costante(*s, "Titolo"))) << pagine.testi.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(pagine.testi.contains(QStringLiteral("Ditta Prova Srl")));
    EXPECT_TRUE(pagine.testi.contains(QStringLiteral("Vendita; reso")));
}

TEST_F(StampaPartitario, TheTitleCarriesTheSetDatesOnlyForTheFirstTwoReportTypes)
{
    apri();
    TStampaPartitario st(nullptr, &cella);
    const TPartitario p = ledgerCliente();
    const QDate inizio(2025, 1, 1), fine(2025, 3, 31);
    // Each end of the period is written just when its date is set, and the third report type,
    // index 2, leaves both out even when they are given.
    const struct {
        int tipo;
        QDate inizio, fine;
        const char* coda;
    } casi[] = {
        {0, inizio, fine, " dal 01/01/2025 al 31/03/2025"},
        {1, QDate(), fine, " al 31/03/2025"},
        {0, inizio, QDate(), " dal 01/01/2025"},
        {1, QDate(), QDate(), ""},
        {2, inizio, fine, ""},
    };
    // One print object serves all the cases: its options are read again at each PreparaStampa, so
    // nothing from the preceding case may remain in the title.
    for (const auto& c : casi) {
        st.TipoReport = c.tipo;
        st.DataInizio = c.inizio;
        st.DataFine = c.fine;
        auto s = st.PreparaStampa(p);
        EXPECT_EQ(costante(*s, "Titolo"), QStringLiteral("PARTITARIO DEL CONTO: 01001000001 Rossi Spa") + QLatin1String(c.coda))
            << c.tipo;
        EXPECT_EQ(costante(*s, "TipoReport"), QString::number(c.tipo + 1));
    }
}

TEST_F(StampaPartitario, AnAccountOfNoPartyPrintsItsOwnDataAndColonnaRiportoSaldoTurnsTheBalance)
{
    // Written before apri, so the setting is already in the archive when the module is created.
    a.impostazione(QStringLiteral("ColonnaRiportoSaldo"), QStringLiteral("1"));
    apri();
    TStampaPartitario st(nullptr, &cella);
    TPartitario p = ledgerCliente();
    p.Conto = kCassa;
    p.CliFor = cfNessuno;
    auto s = st.PreparaStampa(p);
    EXPECT_EQ(testata(*s, "Conto").toString(), kCassa);
    EXPECT_EQ(testata(*s, "DescrizioneConto").toString(), QStringLiteral("Cassa"));
    // The person's fields must be null and not merely empty, for an account that belongs to
    // nobody.
    for (const char* campo : {"TipoCliFor", "CodicePersona", "RagSoc", "CodiceAgente", "DescrizionePagamento", "Indirizzo"})
        EXPECT_TRUE(testata(*s, campo).isNull()) << campo;
    // Same totals as the customer's ledger, but with the setting at 1 the debit balance of 954.8
    // stays in the debit column.
    EXPECT_DOUBLE_EQ(testata(*s, "SaldoDare").toDouble(), 954.8);
    EXPECT_DOUBLE_EQ(testata(*s, "SaldoAvere").toDouble(), 0);

    // A supplier's account gives the supplier, without agent.
    p.Conto = QStringLiteral("02001000001");
    p.CliFor = cfFornitore;
    s = st.PreparaStampa(p);
    EXPECT_EQ(testata(*s, "TipoCliFor").toString(), QStringLiteral("Fornitore"));
    EXPECT_EQ(testata(*s, "RagSoc").toString(), QStringLiteral("Fornitori Srl"));
    EXPECT_TRUE(testata(*s, "CodiceAgente").isNull());
}

TEST(SaldoFinalePartitario, TheBalanceColumnByTheTotalsAndColonnaRiportoSaldo)
{
    // With propria true the balance goes in the column of the larger total; with false it goes in
    // the opposite one. For 100 debit and 250 credit the difference of 150 is therefore a debit
    // with false and a credit with true. Equal totals leave zero in both.
    const struct {
        double dare, avere;
        bool propria;
        double saldoDare, saldoAvere;
    } casi[] = {
        {100, 250, false, 150, 0}, {100, 250, true, 0, 150},
        {250, 100, false, 0, 150}, {250, 100, true, 150, 0},
        {80, 80, false, 0, 0},     {80, 80, true, 0, 0},
    };
    for (const auto& c : casi) {
        // Starting from -1 shows that both results are written, including the column that must
        // become zero.
        double d = -1, a = -1;
        SaldoFinalePartitario(c.dare, c.avere, c.propria, d, a);
        EXPECT_DOUBLE_EQ(d, c.saldoDare) << c.dare << " " << c.avere << " " << c.propria;
        EXPECT_DOUBLE_EQ(a, c.saldoAvere) << c.dare << " " << c.avere << " " << c.propria;
    }
}

// ---------------------------------------------------------------- export

TEST_F(StampaPartitario, TheExportWritesTheExpectedFileAndQuotesTextsThatWouldShiftColumns)
{
    apri();
    TStampaPartitario st(nullptr, &cella);
    const QString file = a.inst.companyFolder() + QStringLiteral("partitario.csv");
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    // The old file is longer than the export, so if it were not truncated on opening, a tail of x
    // would remain and the comparison would fail.
    vecchio.write(QByteArray(5000, 'x'));
    vecchio.close();
    ASSERT_TRUE(st.EsportaCSV(ledgerCliente(), file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte by byte, so the CR LF line ends and the absence of a leading mark are checked
    // too. A code or registration number of zero is written as 0, whereas a protocol of zero
    // leaves its field empty. The causal is quoted for its semicolon, and the quotes inside the
    // description are doubled.
    EXPECT_EQ(f.readAll(),
              QByteArray("CodiceInternoReg;DataRegistrazione;NRegistrazione;Causale;DescrizioneSupplementare;Dare;Avere;"
                         "SaldoProg;ControPartita;DescrizioneOperazione;NProtocollo;DataDocumento;NumeroDocumento\r\n"
                         "0;;0;;;1234,5;200;1034,5;;Totali iniziali;;;\r\n"
                         "17;10/03/2025;3;\"Vendita; reso\";\"Merce \"\"fine serie\"\"\";0;80;954,5;Merci c/vendite;"
                         "\"Fattura 0031 del 14/01/2025 Vendita; reso\";15;14/01/2025;0031\r\n"
                         "18;11/03/2025;1;Incasso immediato;;0,3;0;954,8;Cassa;Incasso immediato della fattura di gennaio;;;\r\n"));

    // A file that cannot be opened answers false; a write that fails once
    // the file is open is raised.
    EXPECT_FALSE(st.EsportaCSV(ledgerCliente(), a.inst.companyFolder() + QStringLiteral("manca/partitario.csv")));
    // This Linux device opens normally and refuses data with a disk full error, which separates a
    // failed write from a failed opening. Where it does not exist the check is left out.
    if (QFileInfo::exists(QStringLiteral("/dev/full")))
        EXPECT_THROW(st.EsportaCSV(ledgerCliente(), QStringLiteral("/dev/full")), ErroreIO);
}

TEST(CampiCSVPartitario, NumbersAndTextsOfTheExport)
{
    // Decimal comma, no thousands separator and no trailing zeros. Negative zero loses its sign,
    // and 123456789012.345 keeps its 15 significant digits instead of turning to exponent form.
    const std::pair<double, const char*> numeri[] = {
        {1234.5, "1234,5"}, {1234567.89, "1234567,89"}, {-0.0, "0"}, {-12.3, "-12,3"}, {0.1 + 0.2, "0,3"}, {100, "100"},
        {123456789012.345, "123456789012,345"}};
    for (const auto& [v, t] : numeri) EXPECT_EQ(NumeroCSVPartitario(v), QLatin1String(t)) << v;
    // A text is quoted when it holds the separator, a quote or a line break. An inner quote is
    // doubled, so the one in the fourth text becomes two, followed by the closing quote.
    const std::pair<const char*, const char*> testi[] = {
        {"Cassa", "Cassa"}, {"", ""}, {"a;b", "\"a;b\""}, {"pollici 3\"", "\"pollici 3\"\"\""}, {"riga\r\naltra", "\"riga\r\naltra\""}};
    for (const auto& [t, atteso] : testi) EXPECT_EQ(CampoCSVPartitario(QString::fromUtf8(t)), QString::fromUtf8(atteso)) << t;
}

// ---------------------------------------------------------------- dialog

TEST_F(StampaPartitario, TheOptionsComeBackFromTheUsersSettingsAndAreStoredOnClose)
{
    a.impostazione(QStringLiteral("StPart_TipoReport"), QStringLiteral("1"), a.utente);
    a.impostazione(QStringLiteral("StPart_TipoNumero"), QStringLiteral("2"), a.utente);
    a.impostazione(QStringLiteral("StPart_SaldoProgressivo"), QStringLiteral("1"), a.utente);
    // Another user's value, different from the main user's at this point, shows that the dialog
    // reads the settings of the user in the context.
    a.impostazione(QStringLiteral("StPart_TipoReport"), QStringLiteral("2"), a.secondoUtente);
    apri();
    {
        TStPartForm f(nullptr, ledgerCliente(), &cella);
        EXPECT_EQ(f.caption(), QStringLiteral("Stampa partitario - Utente: mario - Ditta: ") + (*slot)->Ditta);
        EXPECT_EQ(f.RadioTipoReport->itemIndex(), 1);
        EXPECT_EQ(f.RadioTipoNumero->itemIndex(), 2);
        EXPECT_TRUE(f.CheckSaldoProgressivo->isChecked());
        EXPECT_TRUE(f.RadioTipoNumero->isEnabled());
        // Setting the index from code has to update the dependent control as a user's click would.
        f.RadioTipoReport->setItemIndex(2);
        EXPECT_FALSE(f.RadioTipoNumero->isEnabled()) << "no number on the third report";
        // Changed while the group is disabled: the value is still stored on closing, as the "0"
        // checked below shows.
        f.RadioTipoNumero->setItemIndex(0);
        f.CheckSaldoProgressivo->setChecked(false);
        // The driver acts once the window is modal, so it is set up before showModal and closes
        // the dialog through its own button.
        plat::ModalDriver chiudi([](plat::Form& w) { static_cast<TStPartForm&>(w).ButtonChiudi->click(); });
        f.showModal();
    }
    const auto valore = [&](const char* nome, int u) {
        return a.val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = '%1' AND UTENTE = %2").arg(QLatin1String(nome)).arg(u));
    };
    EXPECT_EQ(valore("StPart_TipoReport", a.utente), QStringLiteral("2"));
    EXPECT_EQ(valore("StPart_TipoNumero", a.utente), QStringLiteral("0"));
    EXPECT_EQ(valore("StPart_SaldoProgressivo", a.utente), QStringLiteral("0"));
    EXPECT_EQ(valore("StPart_TipoReport", a.secondoUtente), QStringLiteral("2"));

    // A user without settings starts on the first items.
    slot = a.contesto(a.secondoUtente);
    // Removes this user's settings, so the dialog has nothing to read and falls back to the first
    // items and an unchecked box.
    a.sql(QStringLiteral("DELETE FROM TABX WHERE UTENTE = %1").arg(a.secondoUtente));
    TDataModuleContabF altro(slot);
    TDataModuleContabF* c = &altro;
    TStPartForm g(nullptr, ledgerCliente(), &c);
    EXPECT_EQ(g.RadioTipoReport->itemIndex(), 0);
    EXPECT_EQ(g.RadioTipoNumero->itemIndex(), 0);
    EXPECT_FALSE(g.CheckSaldoProgressivo->isChecked());
}

TEST_F(StampaPartitario, TheThirdReportOnAnAccountOfNoPartyAsksAndYesPrintsTheFirst)
{
    apri();
    // The ledger keeps the customer's rows but is turned into one of the cash account with no
    // person, the condition that makes the third report ask.
    TPartitario p = ledgerCliente();
    p.Conto = kCassa;
    p.CliFor = cfNessuno;
    TStPartForm f(nullptr, p, &cella);
    f.ImpostaDataInizio(QDate(2025, 1, 1));
    f.ImpostaDataFine(QDate(2025, 3, 31));
    f.RadioTipoReport->setItemIndex(2);
    Pagine pagine;
    plat::ModalDriver anteprima([](plat::Form& w) { w.setModalResult(plat::mrOk); });
    const QString domanda = QStringLiteral("Attenzione: il conto \"01002000001\" non appartiene ad un cliente o ad un "
                                           "fornitore.\rEffettuare la stampa con Tipo Report 1 causale/descr.suppl.?");
    {
        plat::ScriptedMessages msg;
        // The answer is queued before the click, since the question is asked while the click is
        // still being handled.
        msg.answer(plat::mrNo);
        f.ButtonVisualizza->click();
        EXPECT_EQ(msg.texts(), QStringList(domanda));
        EXPECT_EQ(pagine.lavori, 0) << "No prints nothing";
        EXPECT_EQ(f.RadioTipoReport->itemIndex(), 2);
    }
    {
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        f.ButtonVisualizza->click();
        EXPECT_EQ(msg.texts(), QStringList(domanda));
    }
    EXPECT_EQ(pagine.lavori, 1);
    // Yes changes the choice in the window as well as in the print object, so what is shown
    // matches what was printed.
    EXPECT_EQ(f.RadioTipoReport->itemIndex(), 0);
    EXPECT_EQ(f.StampaPartitario->TipoReport, 0);
    // The dates in the title confirm that the first type was really used: the third would have
    // printed the title without them.
    EXPECT_TRUE(pagine.testi.contains(QStringLiteral("PARTITARIO DEL CONTO: 01002000001 Cassa dal 01/01/2025 al 31/03/2025")))
        << pagine.testi.join(QLatin1Char('|')).toStdString();

    // A customer's ledger prints the third report without asking.
    TStPartForm g(nullptr, ledgerCliente(), &cella);
    g.RadioTipoReport->setItemIndex(2);
    // No answer is prepared, because a customer's ledger must not raise the question.
    plat::ScriptedMessages msg;
    g.ButtonVisualizza->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    // The counter goes on from the earlier print, so 2 means one more job.
    EXPECT_EQ(pagine.lavori, 2);
    EXPECT_EQ(g.StampaPartitario->TipoReport, 2);
}

TEST_F(StampaPartitario, ExportExcelTellsAnUnwritableFileAndAFailedConversion)
{
    // The entry is stored for the content STPARTITARIO of this user; the third block deletes it
    // while the same dialog is open, so it has to be looked up at each click.
    const QString base = percorsoExport();
    apri();
    TStPartForm f(nullptr, ledgerCliente(), &cella);
    {
        // A folder where the text file should be: it cannot be opened.
        ASSERT_TRUE(QDir().mkpath(base + QStringLiteral(".csv")));
        plat::ScriptedMessages msg;
        f.ButtonExportExcel->click();
        EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("Impossibile accedere al file \"") + base +
                                           QStringLiteral(".csv\" in scrittura")));
        EXPECT_EQ(msg.shown().front().type, plat::MsgType::Warning);
        // The folder has to go before the next block, where the same name must be free for the
        // text file.
        ASSERT_TRUE(QDir().rmdir(base + QStringLiteral(".csv")));
    }
    {
        // No spreadsheet library in the program folder.
        plat::ScriptedMessages msg;
        f.ButtonExportExcel->click();
        EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("Impossibile effettuare la conversione del file CSV \"") + base +
                                           QStringLiteral(".csv\" nel file XLS \"") + base +
                                           QStringLiteral(".xls\":\rFile \"Foglix.dll\" mancante")));
        EXPECT_EQ(msg.shown().front().type, plat::MsgType::Error);
        // The text file is written before the conversion starts, so it remains on disk when the
        // conversion fails, while no .xls appears.
        EXPECT_TRUE(leggi(base + QStringLiteral(".csv")).startsWith(QStringLiteral("CodiceInternoReg;")));
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".xls")));
    }
    {
        // No entry for the content: the paths' own warning, nothing written.
        a.sql(QStringLiteral("DELETE FROM PERCORSIPROGRAMMI"));
        // Removes the file left by the preceding block; otherwise the last check could not tell
        // whether this click wrote one.
        QFile::remove(base + QStringLiteral(".csv"));
        plat::ScriptedMessages msg;
        f.ButtonExportExcel->click();
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Si prega di specificare i percorsi su PERCORSIPROGRAMMI")));
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".csv")));
    }
}

TEST_F(StampaPartitario, ExportExcelConvertsWithTheNumericColumnsInPlace)
{
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    // LibreOffice keeps its user profile under HOME. Pointing it at the company folder must happen
    // before the conversion starts the program.
    qputenv("HOME", a.inst.companyFolder().toUtf8());
    const QString base = percorsoExport();
    // The conversion library is looked for in the archive's program folder, which does not contain
    // it until this copy; the preceding test depends on its absence.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/Foglix.so"),
                            a.inst.programFolder() + QStringLiteral("Foglix.so")));
    apri();
    TStPartForm f(nullptr, ledgerCliente(), &cella);
    plat::ScriptedMessages msg;
    f.ButtonExportExcel->click();
    EXPECT_EQ(msg.texts(), QStringList(QStringLiteral("File \"") + base + QStringLiteral(".xls\" esportato")));
    EXPECT_EQ(msg.shown().front().type, plat::MsgType::Information);
    // The sheet is turned back into text to inspect its cells. Here the separator is a comma and
    // the decimal sign a point, so 954,5 of the export comes back as 954.5. Text cells are quoted
    // and numbers are not, which also shows that the registration date stays a text.
    const QString foglio = testing_support::FoglioInCsv(base + QStringLiteral(".xls"));
    // The quoted texts stay one cell each: the amounts and the protocol are
    // numbers in their own columns.
    EXPECT_TRUE(foglio.contains(QStringLiteral("17,\"10/03/2025\",3,\"Vendita; reso\",\"Merce \"\"fine serie\"\"\",0,80,954.5,"
                                               "\"Merci c/vendite\",\"Fattura 0031 del 14/01/2025 Vendita; reso\",15,")))
        << foglio.toStdString();
    EXPECT_TRUE(foglio.contains(QStringLiteral("0,,0,,,1234.5,200,1034.5,"))) << foglio.toStdString();
}

// ---------------------------------------------------------------- print headers

TEST_F(StampaPartitario, ThePrintHeadersDialogStoresBothLinesAndStaysOpenOnAFailure)
{
    // The trigger rejects one particular first line, so a database failure can be provoked at will
    // and the next save in the same dialog can succeed.
    a.sql(QStringLiteral("CREATE EXCEPTION E_INTESTAZIONE 'Intestazione rifiutata'"));
    a.sql(QStringLiteral("CREATE TRIGGER INTSTMP_RIFIUTA FOR INTSTMP BEFORE INSERT OR UPDATE AS BEGIN "
                         "IF (NEW.INTESTAZIONE1 = 'rifiuta') THEN EXCEPTION E_INTESTAZIONE; END"));
    a.sql(QStringLiteral("INSERT INTO INTSTMP (TIPOSTAMPA, INTESTAZIONE1, INTESTAZIONE2) VALUES ('PARTITARI', 'Prima', 'Seconda')"));
    apri();
    // Reads both lines straight from the table; a dash stands for a NULL second line.
    const auto righe = [&] {
        return a.val(QStringLiteral("SELECT INTESTAZIONE1 || '|' || COALESCE(INTESTAZIONE2, '-') FROM INTSTMP "
                                    "WHERE TIPOSTAMPA = 'PARTITARI'"));
    };
    {
        TIntStmpForm f(nullptr, tisPartitari, &cella);
        EXPECT_EQ(f.caption(), QStringLiteral("Intestazioni stampa (PARTITARI) - Utente: mario - Ditta: ") + (*slot)->Ditta);
        EXPECT_EQ(f.EditRiga1->text(), QStringLiteral("Prima"));
        EXPECT_EQ(f.EditRiga2->text(), QStringLiteral("Seconda"));
        EXPECT_EQ(f.EditRiga1->maxLength(), 120);
        f.EditRiga1->setText(QStringLiteral("rifiuta"));
        f.EditRiga2->setText(QStringLiteral("Nuova"));
        plat::ScriptedMessages msg;
        f.ButtonOk->click();
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore durante il salvataggio dei dati:\r"))) << msg.texts()[0].toStdString();
        EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("Intestazione rifiutata"))) << msg.texts()[0].toStdString();
        EXPECT_EQ(f.modalResult(), plat::mrNone) << "the dialog stays open";
        EXPECT_EQ(f.EditRiga1->text(), QStringLiteral("rifiuta"));
        // The second line was acceptable, yet it is not stored either: the two lines are saved
        // together or not at all.
        EXPECT_EQ(righe(), QStringLiteral("Prima|Seconda"));

        // The apostrophe is stored as an acute accent, and the cleared second line becomes NULL,
        // as the dash in the expected value shows.
        f.EditRiga1->setText(QStringLiteral("Ditta dell'anno"));
        f.EditRiga2->clear();
        f.ButtonOk->click();
        // Still the one message from the failed attempt: a successful save says nothing.
        EXPECT_EQ(msg.texts().size(), 1);
        EXPECT_EQ(f.modalResult(), plat::mrOk);
        EXPECT_EQ(righe(), QStringLiteral("Ditta dell´anno|-"));
    }
    {
        TIntStmpForm f(nullptr, tisPartitari, &cella);
        EXPECT_EQ(f.EditRiga1->text(), QStringLiteral("Ditta dell´anno"));
        // An edit abandoned with Cancel must leave the stored lines as they were.
        f.EditRiga1->setText(QStringLiteral("Mai salvata"));
        f.ButtonCancel->click();
        EXPECT_EQ(f.modalResult(), plat::mrCancel);
        EXPECT_EQ(righe(), QStringLiteral("Ditta dell´anno|-"));
    }
    // The print dialog's "Pers. Intestaz." opens it on the ledger's kind.
    TStPartForm s(nullptr, ledgerCliente(), &cella);
    plat::ModalDriver d([](plat::Form& w) {
        // The cast to a reference throws if the button opens some other window, so it also checks
        // which dialog appeared.
        auto& h = dynamic_cast<TIntStmpForm&>(w);
        h.EditRiga2->setText(QStringLiteral("Dal dialogo"));
        h.ButtonOk->click();
    });
    s.ButtonPersIntestaz->click();
    EXPECT_EQ(d.captions().size(), 1);
    EXPECT_EQ(righe(), QStringLiteral("Ditta dell´anno|Dal dialogo"));
}

// ---------------------------------------------------------------- the journal's "Stampa"

TEST_F(StampaPartitario, TheJournalsStampaOpensTheDialogOnTheLedgerAndItsDates)
{
    // One balanced registration of 80 between cash and sales, dated inside the period set below,
    // so the cash ledger has one row.
    a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE) "
                         "VALUES (1, '2025-03-10', 1, 'C', '3')"));
    a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                         "VALUES (1, 1, '01002000001', 'D', 80)"));
    a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE) "
                         "VALUES (1, 2, '04001000001', 'A', 80)"));
    slot = a.contesto(a.utente);
    // The journal window takes the context directly, which is why this test does not call apri.
    TPartitaForm finestra(nullptr, slot);
    // Runs the frame's pending timer at once instead of waiting for it, before the page is used.
    finestra.FramePartitaEdit1_1->EseguiTimerInSospeso();
    auto& pagina = static_cast<TFramePartitari&>(finestra.PaginaPartitario());
    // The start date goes in before the ledger is loaded; the dialog must later receive this same
    // date and a null end date.
    pagina.Pagina1_Partitari_EditDataInizio->setText(QStringLiteral("01/03/2025"));
    ASSERT_TRUE(finestra.CaricaPartitario(kCassa));
    // The values are collected while the dialog is open, since it is gone once the click returns,
    // and are compared together afterwards.
    QStringList visti;
    plat::ModalDriver d([&](plat::Form& w) {
        auto& s = dynamic_cast<TStPartForm&>(w);
        visti << s.caption() << s.Partitario.Conto << QString::number(s.Partitario.Righe.size())
              << s.StampaPartitario->DataInizio.toString(QStringLiteral("dd/MM/yyyy"))
              << (s.StampaPartitario->DataFine.isNull() ? QStringLiteral("-") : QStringLiteral("?"));
        s.ButtonChiudi->click();
    });
    plat::ScriptedMessages msg;
    pagina.Pagina1_Partitari_ButtonStampa->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(visti, (QStringList{QStringLiteral("Stampa partitario - Utente: mario - Ditta: ") + (*slot)->Ditta, kCassa,
                                  QStringLiteral("1"), QStringLiteral("01/03/2025"), QStringLiteral("-")}));
}

} // namespace

TEST_F(StampaPartitario, AReadOnlyProfileReadsThePrintHeadersAndStoresNothing)
{
    a.sql(QStringLiteral("INSERT INTO INTSTMP (TIPOSTAMPA, INTESTAZIONE1, INTESTAZIONE2) VALUES ('PARTITARI', 'Prima', 'Seconda')"));
    // The second argument of addUser is left empty and the third is the profile this test depends
    // on. The module is built on that user's own context, so the fixture's apri is not needed.
    TDataModuleContabF lettura(a.contesto(a.inst.addUser(QStringLiteral("lettore"), QString(), 150)));
    TDataModuleContabF* cellaLettura = &lettura;
    TIntStmpForm f(nullptr, tisPartitari, &cellaLettura);
    // Reading is allowed to this profile, so the dialog opens with the stored line in place.
    EXPECT_EQ(f.EditRiga1->text(), QStringLiteral("Prima"));
    f.EditRiga1->setText(QStringLiteral("Cambiata"));
    plat::ScriptedMessages msg;
    f.ButtonOk->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Utente non abilitato alla modifica")});
    // As after a failed save, the dialog stays open; the refusal comes as a message, and the table
    // keeps its first line.
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    EXPECT_EQ(a.val(QStringLiteral("SELECT INTESTAZIONE1 FROM INTSTMP WHERE TIPOSTAMPA = 'PARTITARI'")), QStringLiteral("Prima"));
}
