// The journal's commands on the document of a registration: its
// instalments, its withholding record and the invoice shown by the
// document library.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/instalments/ScadPagForm.h"
#include "accounting/journal/PartitaEdit1Frame.h"
#include "accounting/journal/PartitaForm.h"
#include "accounting/ritenute/FattRaForm.h"
#include "framework/context/TabXForm.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own archive. A test
// first writes rows with registrazione() and movimento(), then calls finestra(), because the form
// has to find them when it loads; the command is then run by clicking its button.
class ComandiDocumentoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        a.sql(QStringLiteral("UPDATE TIPOREG SET TIPOIVA = 'C' WHERE CODICE = 'A'"));
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE, MOVIMENTACPARTITA) "
                             "VALUES (6, 'Giroconto', 0, 0, 0)"));
    }
    // Registration 1001 of 2025-03-10 with the given columns.
    void registrazione(const QString& colonne, const QString& valori)
    {
        // The two lists run in parallel and may both be empty, which is why the comma is added
        // here and not by the caller. The code is fixed at 1001, so a test that inserts more than
        // once deletes from PNOTA first.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO%1) "
                             "VALUES (1001, '2025-03-10', 1, 'C'%2)")
                  .arg(colonne.isEmpty() ? QString() : QStringLiteral(", ") + colonne,
                       valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
    }
    // The VAT code decides where importo goes. With iva 0 it is IMPORTOTOTALE and CODICEIVA is
    // NULL; otherwise the total is 0 and importo is IMPONIBILE. So movimento(2, ..., "D", 200, 22,
    // 44) stores total 0, code 22, taxable 200 and tax 44.
    void movimento(int riga, const char* conto, const char* da, double importo, int iva = 0, double imposta = 0)
    {
        a.sql(QStringLiteral("INSERT INTO PNOTAMOV (CODICEREGISTRAZIONE, NRIGA, CONTO, DAREAVERE, IMPORTOTOTALE, "
                             "CODICEIVA, IMPONIBILE, IMPOSTA) VALUES (1001, %1, '%2', '%3', %4, %5, %6, %7)")
                  .arg(riga)
                  .arg(QLatin1String(conto), QLatin1String(da))
                  .arg(iva ? 0 : importo)
                  .arg(iva ? QString::number(iva) : QStringLiteral("NULL"))
                  .arg(iva ? importo : 0)
                  .arg(imposta));
    }
    std::unique_ptr<TPartitaForm> finestra()
    {
        auto f = std::make_unique<TPartitaForm>(nullptr, slot);
        // Runs the frame's pending timer at once, so that a test can click a button without
        // waiting for it to fire.
        f->FramePartitaEdit1_1->EseguiTimerInSospeso();
        return f;
    }
    // Joined so that one comparison checks both the wording and the number of messages: two would
    // show a bar between them, none gives an empty string.
    QString testi(const plat::ScriptedMessages& m) const { return m.texts().join(QLatin1Char('|')); }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
};

} // namespace

// ---------------------------------------------------------------- instalments

TEST_F(ComandiDocumentoTest, InstalmentsRefuseWhatCannotNameTheDocumentOrItsParty)
{
    // Four reasons to refuse, one per row: a causale that tells no party, a document without its
    // date, a causale that wants a supplier with none given, and a causale code that does not
    // exist.
    const struct {
        const char *colonne, *valori, *testo;
    } casi[] = {
        {"CAUSALE, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE", "'6', '2025-03-01', '12', '1000'",
         "La causale corrente non è configurata per distinguere se il soggetto coinvolto è un cliente o un fornitore"},
        {"CAUSALE, NDOCUMENTO, CODICECLIENTE", "'1', '12', '1000'", "I riferimenti documento sono mancanti o incompleti"},
        {"CAUSALE, DATADOCUMENTO, NDOCUMENTO", "'2', '2025-03-01', '12'", "Attenzione: il codice fornitore è obbligatorio"},
        {"CAUSALE, DATADOCUMENTO, NDOCUMENTO", "'77', '2025-03-01', '12'", "Causale \"77\" non valida"},
    };
    for (const auto& c : casi) {
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        registrazione(QLatin1String(c.colonne), QString::fromUtf8(c.valori));
        auto f = finestra();
        int aperte = 0;
        plat::ModalDriver driver([&](plat::Form& w) {
            ++aperte;
            w.setModalResult(plat::mrCancel);
        });
        plat::ScriptedMessages msg;
        f->FramePartitaEdit1_1->ButtonScadenze->click();
        EXPECT_EQ(testi(msg), QString::fromUtf8(c.testo));
        EXPECT_EQ(aperte, 0) << c.testo;
        // The lock went with the refusal.
        TDataModuleContabF dm(a.contesto(a.secondoUtente));
        // Taken as a second user, since the question is whether someone else can have it. The line
        // after gives it back, or the next case would find 1001 locked.
        EXPECT_TRUE(dm.CheckLockPNota(QStringLiteral("1001"), true)) << c.testo;
        dm.CheckLockPNota(QString(), false);
    }
}

TEST_F(ComandiDocumentoTest, InstalmentsOpenWithoutTheReverseChargeTaxAndHoldTheRegistration)
{
    // Names VAT code 22, the one used by movement 2 below, as a reverse-charge code; its tax is
    // therefore expected to be left out of the instalments.
    a.impostazione(QStringLiteral("CodIVAAcqReverse"), QStringLiteral("22;"));
    registrazione(QStringLiteral("CAUSALE, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, PAGAMENTO, IMPORTO, IMPONIBILE"),
                  QStringLiteral("'1', '2025-03-01', 'NC/4', '1000', '1', 244, 200"));
    // A customer's first VAT movement on the debit side: a credit note.
    movimento(1, "01001000001", "A", 244);
    movimento(2, "02002000001", "D", 200, 22, 44);
    movimento(3, "04001000001", "D", 200);
    auto f = finestra();
    TScadPagInfo info;
    bool bloccata = false;
    plat::ModalDriver driver([&](plat::Form& w) {
        auto* s = dynamic_cast<TScadPagForm*>(&w);
        ASSERT_NE(s, nullptr);
        info = s->Info;
        TDataModuleContabF dm(a.contesto(a.secondoUtente));
        bloccata = !dm.CheckLockPNota(QStringLiteral("1001"), true);
        dm.CheckLockPNota(QString(), false);
        w.setModalResult(plat::mrCancel);
    });
    plat::ScriptedMessages msg;
    f->FramePartitaEdit1_1->ButtonScadenze->click();
    // An assertion that ends the test: if no window opened, info holds nothing worth comparing.
    ASSERT_EQ(driver.driven(), 1) << testi(msg).toStdString();
    EXPECT_TRUE(bloccata) << "a second user cannot take the registration while its instalments are open";
    // The document is 244, of which 44 is tax on code 22: 244 - 44 = 200 to be paid in
    // instalments, with 44 - 44 = 0 of VAT.
    EXPECT_DOUBLE_EQ(info.TotaleDocumento, 200);
    EXPECT_DOUBLE_EQ(info.TotaleIVA, 0);
    EXPECT_EQ(info.TipoDocumento, QStringLiteral("NC"));
    EXPECT_EQ(info.Tipo, tspFatturaCliente);
    EXPECT_EQ(info.CodicePersona, QStringLiteral("1000"));
    EXPECT_EQ(info.NDocumento, QStringLiteral("NC/4"));
    EXPECT_EQ(info.CodicePagamento, 1);
    TDataModuleContabF dm(a.contesto(a.secondoUtente));
    EXPECT_TRUE(dm.CheckLockPNota(QStringLiteral("1001"), true)) << "released when the window closed";
    dm.CheckLockPNota(QString(), false);
}

// ---------------------------------------------------------------- withholding record

namespace {

// Makes supplier 2000 subject to withholding, which takes three rows: a withholding causale at 20
// %, the supplier's link to it, and the flag on the supplier itself.
void fornitoreConRitenuta(ArchivioContabilita& a)
{
    a.sql(QStringLiteral("INSERT INTO CAURITA (CODICE, DESCRIZIONE, PERCIMPDAASSARIT, PERCENTUALERITACC, ENASARCO, "
                         "PERCENASARCO) VALUES (1, 'Professionisti', 100, 20, 0, 8.5)"));
    a.sql(QStringLiteral("INSERT INTO FORNRA (CODICE, CAUSALERITENUTA) VALUES ('2000', 1)"));
    a.sql(QStringLiteral("UPDATE FORNITO SET ESISTERITENUTAACC = '1' WHERE CODICE = '2000'"));
}

} // namespace

TEST_F(ComandiDocumentoTest, WithholdingRecordIsBuiltFromTheRegistrationOrOpenedWhenThere)
{
    fornitoreConRitenuta(a);
    a.impostazione(QStringLiteral("FTE_CodIVABollo"), QStringLiteral("15"));
    registrazione(QStringLiteral("CAUSALE, DATADOCUMENTO, NDOCUMENTO, CODICEFORNITORE, IMPORTO, IMPONIBILE"),
                  QStringLiteral("'2', '2025-03-01', 'P/9', '2000', 1240, 1002"));
    movimento(1, "02001000001", "A", 1240);
    // Movements 2 and 3 stand on opposite sides, so their tax is offset: 220 - 20 = 200, the IVA
    // expected below. Movement 4 has the stamp-duty code set above and gives the 2 of RIMBORSI.
    movimento(2, "02002000002", "D", 1000, 22, 220);
    movimento(3, "02002000002", "A", 100, 22, 20);  // a VAT movement on the other side
    movimento(4, "03001000001", "D", 2, 15, 0);      // the stamp duty
    movimento(5, "03001000001", "D", 1000);
    // Carries the same date and number as the registration. Its contribution of 5 is the
    // ALTRESOMMENONSOGG expected below, and its base of 1000 gives the 200 that the withheld
    // amount is measured against.
    a.sql(QStringLiteral("UPDATE FATTURECAR SET DATADOCUMENTO = '2025-03-01', NDOCUMENTO = 'P/9', "
                         "IMPORTOCONTRIBUTOCASSAPREV = 5, IMPONIBILECASSAPREV = 1000 WHERE ID = 1"));
    const struct {
        const char* metodo;
        double compensi;
        bool sospetto;
    } casi[] = {
        // Withheld 20 % of the fees less the contribution: 199,00 and 199,40
        // stand within 1,00 of the 200,00 the contribution's base gives, 0
        // does not.
        {"0", 1000, false},
        {"1", 1002, false},
        {"7", 0, true},
    };
    for (const auto& c : casi) {
        // Without this the second round would find the record of the first and open it as it is,
        // with the fees of the other method.
        a.sql(QStringLiteral("DELETE FROM FATTRA"));
        a.sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'MetodoComponesiRitAcc'"));
        a.impostazione(QStringLiteral("MetodoComponesiRitAcc"), QLatin1String(c.metodo));
        // The settings are read in the context's snapshot: a new one sees the change.
        if ((*slot)->IBTransaction1.inTransaction()) (*slot)->IBTransaction1.commit();
        auto f = finestra();
        QString aperta;
        plat::ModalDriver driver([&](plat::Form& w) {
            if (dynamic_cast<TFattRaForm*>(&w)) aperta = QStringLiteral("registro");
            w.setModalResult(plat::mrCancel);
        });
        plat::ScriptedMessages msg;
        f->FramePartitaEdit1_1->ButtonRitenuta->click();
        EXPECT_EQ(aperta, QStringLiteral("registro")) << c.metodo << " " << testi(msg).toStdString();
        // The window was cancelled and the record is there all the same, so writing it does not
        // depend on the user's confirmation.
        EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA")), QStringLiteral("1")) << c.metodo;
        EXPECT_DOUBLE_EQ(a.val(QStringLiteral("SELECT COMPENSI FROM FATTRA")).toDouble(), c.compensi) << c.metodo;
        EXPECT_DOUBLE_EQ(a.val(QStringLiteral("SELECT IVA FROM FATTRA")).toDouble(), 200) << c.metodo;
        EXPECT_DOUBLE_EQ(a.val(QStringLiteral("SELECT RIMBORSI FROM FATTRA")).toDouble(), 2) << c.metodo;
        EXPECT_DOUBLE_EQ(a.val(QStringLiteral("SELECT ALTRESOMMENONSOGG FROM FATTRA")).toDouble(), 5) << c.metodo;
        EXPECT_DOUBLE_EQ(a.val(QStringLiteral("SELECT PERCRITENUTA FROM FATTRA")).toDouble(), 20) << c.metodo;
        EXPECT_EQ(a.val(QStringLiteral("SELECT RATA || '/' || NUMEROFATTURA || '/' || FORNITORE FROM FATTRA")),
                  QStringLiteral("1/P/9/2000"));
        // Compared with the flag both ways, so a warning that comes up without cause fails the
        // test like a missing one. With fees of 0, the gap from 200 is far above 1,00.
        EXPECT_EQ(msg.find(QStringLiteral("Sospetto calcolo erato importo ritenuta (")) >= 0, c.sospetto)
            << c.metodo << " " << testi(msg).toStdString();
    }

    // An existing record opens as it is: nothing computed again.
    a.sql(QStringLiteral("UPDATE FATTRA SET COMPENSI = 123"));
    auto f = finestra();
    int aperte = 0;
    plat::ModalDriver driver([&](plat::Form& w) {
        aperte += dynamic_cast<TFattRaForm*>(&w) != nullptr;
        w.setModalResult(plat::mrCancel);
    });
    plat::ScriptedMessages msg;
    f->FramePartitaEdit1_1->ButtonRitenuta->click();
    EXPECT_EQ(aperte, 1) << testi(msg).toStdString();
    // 123 matches none of the fees computed above, and method 7, still in force, would put 0 here.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) || ' ' || COMPENSI FROM FATTRA GROUP BY COMPENSI")),
              QStringLiteral("1 123.00"));
}

TEST_F(ComandiDocumentoTest, AReadOnlyProfileWritesNoWithholdingRecord)
{
    fornitoreConRitenuta(a);
    registrazione(QStringLiteral("CAUSALE, DATADOCUMENTO, NDOCUMENTO, CODICEFORNITORE, IMPORTO, IMPONIBILE"),
                  QStringLiteral("'2', '2025-03-01', 'P/9', '2000', 1220, 1000"));
    // Must precede finestra(), which opens the form in the context slot points to. The
    // registration has its causale, date, number and supplier, so the refusal comes from the
    // user's profile and not from missing data.
    slot = a.contesto(a.inst.addUser(QStringLiteral("lettore"), QString(), 150));
    auto f = finestra();
    int aperte = 0;
    plat::ModalDriver driver([&](plat::Form& w) {
        ++aperte;
        w.setModalResult(plat::mrCancel);
    });
    plat::ScriptedMessages msg;
    f->FramePartitaEdit1_1->ButtonRitenuta->click();
    EXPECT_EQ(testi(msg), QStringLiteral("Utente non abilitato alla modifica"));
    EXPECT_EQ(aperte, 0);
    EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA")), QStringLiteral("0"));
}

TEST_F(ComandiDocumentoTest, WithholdingRefusesARegistrationWithoutItsInvoiceData)
{
    // The first four rows each leave out one item, in the order causale, date, number, supplier;
    // the last has a supplier code that the archive does not know.
    const struct {
        const char *colonne, *valori, *testo;
    } casi[] = {
        {"DATADOCUMENTO, NDOCUMENTO, CODICEFORNITORE", "'2025-03-01', 'P/9', '2000'", "Attenzione: causale non definita"},
        {"CAUSALE, NDOCUMENTO, CODICEFORNITORE", "'2', 'P/9', '2000'",
         "Attenzione: non è stata impostata la data della fattura"},
        {"CAUSALE, DATADOCUMENTO, CODICEFORNITORE", "'2', '2025-03-01', '2000'",
         "Attenzione: non è stato impostato il numero della fattura"},
        {"CAUSALE, DATADOCUMENTO, NDOCUMENTO", "'2', '2025-03-01', 'P/9'", "Attenzione: fornitore non definito"},
        {"CAUSALE, DATADOCUMENTO, NDOCUMENTO, CODICEFORNITORE", "'2', '2025-03-01', 'P/9', 'X9'",
         "Attenzione: il fornitore \"X9\" non è codificato"},
    };
    for (const auto& c : casi) {
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        registrazione(QLatin1String(c.colonne), QString::fromUtf8(c.valori));
        auto f = finestra();
        plat::ScriptedMessages msg;
        f->FramePartitaEdit1_1->ButtonRitenuta->click();
        EXPECT_EQ(testi(msg), QString::fromUtf8(c.testo));
        EXPECT_EQ(a.val(QStringLiteral("SELECT COUNT(*) FROM FATTRA")), QStringLiteral("0"));
    }
}

// ---------------------------------------------------------------- the invoice

TEST_F(ComandiDocumentoTest, TheInvoiceIsShownByTheDocumentLibraryOfItsRegister)
{
    const QString lert = a.inst.programFolder() + QStringLiteral("Lert.so");
    // A library or log left by an earlier run would spoil the test: the first calls need the
    // library to be absent, and the log is compared as a whole at the end.
    QFile::remove(lert);
    QFile::remove(a.inst.programFolder() + QStringLiteral("Lert.log"));
    // Builds registration 1001 anew with the given columns, clicks the button and returns the
    // messages, so an empty result means the command ran without one. A window that opens is
    // closed with OK.
    const auto prova = [&](const QString& colonne, const QString& valori) {
        a.sql(QStringLiteral("DELETE FROM PNOTA"));
        registrazione(colonne, valori);
        auto f = finestra();
        plat::ScriptedMessages msg;
        plat::ModalDriver driver([&](plat::Form& w) { w.setModalResult(plat::mrOk); });
        f->FramePartitaEdit1_1->ButtonVisualizzaDoc->click();
        return msg.texts().join(QLatin1Char('|'));
    };
    EXPECT_EQ(prova(QStringLiteral("CAUSALE"), QStringLiteral("'1'")), QStringLiteral("La registrazione non ha un registro IVA"));
    EXPECT_EQ(prova(QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("'Z'")), QStringLiteral("Registro IVA non riconosciuto"));
    EXPECT_EQ(prova(QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("'V'")), QStringLiteral("Documento non trovato"));
    // Both invoices are tied to code 1001, which prova() gives to each registration it inserts, so
    // the link holds although PNOTA is emptied every time. Register V leads to FATTURE and A to
    // FATTURECAR.
    a.sql(QStringLiteral("UPDATE FATTURE SET IDPNOTA = 1001 WHERE ID = 2"));
    a.sql(QStringLiteral("UPDATE FATTURECAR SET IDPNOTA = 1001 WHERE ID = 1"));
    // The same registration that gave "Documento non trovato" now gets as far as the library,
    // whose absence is reported once the invoice is found.
    EXPECT_EQ(prova(QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("'V'")),
              QStringLiteral("Attenzione: file \"Lert.dll\" mancante"));

    ASSERT_TRUE(QFile::copy(QStringLiteral(LERT_SO), lert));
    EXPECT_EQ(prova(QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("'V'")), QString());
    EXPECT_EQ(prova(QStringLiteral("TIPOREGISTROIVA"), QStringLiteral("'A'")), QString());
    QFile log(a.inst.programFolder() + QStringLiteral("Lert.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const int utente = (*slot)->GetNumUser();
    // One line per call: function, user number, invoice id and a last field. V asked for invoice 2
    // and A for invoice 1; the exact text also shows that the refused attempts called nothing.
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              QStringLiteral("VisualizzaFattura\t%1\t2\tFT1\nVisualizzaFatturaCarico\t%1\t1\tFCAR1\n").arg(utente));
    // The registration is free again.
    TDataModuleContabF dm(a.contesto(a.secondoUtente));
    EXPECT_TRUE(dm.CheckLockPNota(QStringLiteral("1001"), true));
    dm.CheckLockPNota(QString(), false);
    QFile::remove(lert);
}
