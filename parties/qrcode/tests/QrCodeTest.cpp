/*
 * Checks the registration of a party from a QR text, from the pressed button to the rows in the
 * company archive. The fixture prepares an archive with the single customer 0007, a user and a
 * party data module; a test then builds the form on them, puts a text made by codiceQr in the memo
 * and starts the command. ScriptedMessages collects the message texts and ModalDriver answers the
 * windows that open on the way. Results are read from the messages, CodiceInserito, the modal
 * result and the stored rows.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/entry/Apertura.h"
#include "framework/ui/register/Registro.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/dm/DMCliForF.h"
#include "parties/dm/NuovoCliFor.h"
#include "parties/qrcode/QrCodeForm.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "parties/dm/tests/ProvaCliFor.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// Arguments come as VAT number, tax code, name and address, while the text holds the tax code
// first: the numbered places put them right. The values go in unescaped, so a quotation mark or a
// backslash in one of them would break the JSON. The other values are fixed and equal those of
// customer 0007, so against that row just the arguments can differ.
QString codiceQr(const QString& piva, const QString& cf, const QString& denom, const QString& ind)
{
    return QStringLiteral(R"({"anag":{"cf":"%2","piva":"%1","denom":"%3","domFisc":{"prov":"MI","cap":"20100",)"
                          R"("com":"Milano","ind":"%4","naz":"IT"}},"SDI":{"pec":"ditta@pec.it","cod":"ABC1234"},)"
                          R"("altro":1})")
        .arg(piva, cf, denom, ind);
}

// Members are destroyed in reverse order, and TearDown frees dm earlier still: the data module
// stands on a context opened by inst and must go first.
class QrCode : public ::testing::Test {
protected:
    void SetUp() override
    {
        prova_clifor::PreparaArchivio(inst);
        utente = inst.addUser(QStringLiteral("mario"));
        // The one row at the start: an unchanged count of 1 at the end of a test means that
        // nothing was written, and its code 0007 makes 0008 the next proposal.
        inst.companyExec(QStringLiteral(
            "INSERT INTO CLIENTI (CODICE, CF, PI, RAGSOC, PROVINCIA, CAP, CITTA, INDIRIZZO, CODICEPAESE, "
            "PEC_PERFATTURAELETTRONICA, SDI_PERFATTURAELETTRONICA) VALUES ('0007', '12345670017', '12345670017', "
            "'Rossi S.p.A.', 'MI', '20100', 'Milano', 'Via Roma 1', 'IT', 'ditta@pec.it', 'ABC1234')"));
        dm = std::make_unique<TDataModuleCliForF>(inst.openContext(utente));
    }
    void TearDown() override { dm.reset(); }
    QString righe(const QString& tabella)
    {
        return inst.companyScalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella);
    }

    TestInstallation inst;
    int utente = 0;
    std::unique_ptr<TDataModuleCliForF> dm;
};

} // namespace

TEST_F(QrCode, UnreadableOrIncompleteTextIsAnInvalidFormatAndWritesNothing)
{
    const QString valido = codiceQr(QStringLiteral("00743110157"), QString(), QStringLiteral("X"), QStringLiteral("Y"));
    // One defect in each case: no JSON, an array in place of the object, cap missing under its
    // name, the province as a number, SDI in the wrong case, and anag as a text in place of an
    // object.
    const QString casi[] = {
        QStringLiteral("hello"),
        QStringLiteral("[1,2]"),
        QString(valido).replace(QStringLiteral("\"cap\""), QStringLiteral("\"capx\"")),
        QString(valido).replace(QStringLiteral("\"MI\""), QStringLiteral("12")),
        QString(valido).replace(QStringLiteral("\"SDI\""), QStringLiteral("\"sdi\"")),
        QStringLiteral(R"({"anag":"x","SDI":{"pec":"","cod":""}})"),
    };
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(nullptr, QStringLiteral("clienti"), dm.get()));
    for (const QString& t : casi) {
        SCOPED_TRACE(t.toStdString());
        // Made anew for each text, so the list holds the messages of this press alone and the
        // comparison also proves that a single message came.
        plat::ScriptedMessages msg;
        f->MemoQrCode->setPlainText(t);
        f->ButtonNuovo->click();
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Formato non valido")});
        EXPECT_TRUE(f->CodiceInserito.isEmpty());
    }
    EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("1"));
}

TEST_F(QrCode, RegisteredPartyGetsTheLinesThatDifferAndNothingIsWritten)
{
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(nullptr, QStringLiteral("clienti"), dm.get()));
    f->show();
    plat::ScriptedMessages msg;
    // The values equal those of 0007 except the address, so the expected report holds one pair of
    // lines, the stored value and the QR value.
    f->MemoQrCode->setPlainText(
        codiceQr(QStringLiteral("12345670017"), QStringLiteral("12345670017"), QStringLiteral("Rossi S.p.A."), QStringLiteral("Via Verdi 2")));
    testing_support::saveScreenshot(f.get(), QStringLiteral("TQrCodeForm"));
    f->ButtonNuovo->click();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("IL SOGGETTO È GIA' IN ANAGRAFICA - CON I SEGUENTI DATI DA "
                                                      "CORREGGERE: \r\nIndirizzo trovato: Via Roma 1\r\n"
                                                      "Indirizzo qrcode: Via Verdi 2\r\n")});
    EXPECT_NE(f->modalResult(), plat::mrOk);
    EXPECT_TRUE(f->CodiceInserito.isEmpty());
    EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("1"));
}

TEST_F(QrCode, PartyRegisteredByAnotherUserMeanwhileIsFoundNotRegisteredAgain)
{
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(nullptr, QStringLiteral("clienti"), dm.get()));
    // The window's snapshot is taken before the other user's registration.
    EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("1"));
    TTabXForm* ctx = dm->Contesto();
    ctx->IBTransaction1.startIfNeeded();
    {
        // This read goes through the context's main transaction, which the form's queries use too,
        // and fixes what it sees before the insert below. Reading on in that old snapshot, the
        // form would take the firm as unknown and open the registration.
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM CLIENTI"));
        q.open();
    }
    // Just the code, tax code, VAT number and name are stored, so the other columns differ from
    // the QR text; this is why the check below looks at the start of the message and not at the
    // whole report.
    inst.companyExec(QStringLiteral("INSERT INTO CLIENTI (CODICE, CF, PI, RAGSOC) VALUES ('0009', '00743110157', "
                                    "'00743110157', 'Bar Dell´Angolo')"));
    plat::ScriptedMessages msg;
    // A registration that would start is refused at its first window.
    bool registrazione = false;
    plat::ModalDriver drv([&](plat::Form& m) {
        registrazione = true;
        m.setModalResult(plat::mrCancel);
    });
    f->MemoQrCode->setPlainText(codiceQr(QStringLiteral("00743110157"), QStringLiteral("00743110157"),
                                         QStringLiteral("Bar Dell'Angolo"), QStringLiteral("Via Po 3")));
    f->ButtonNuovo->click();
    EXPECT_TRUE(msg.texts().value(0).startsWith(QStringLiteral("IL SOGGETTO È GIA' IN ANAGRAFICA")))
        << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(registrazione);
    EXPECT_TRUE(f->CodiceInserito.isEmpty());
    EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("2"));
}

TEST_F(QrCode, UnknownFirmIsInsertedFromADocumentAndFoundCorrectTheSecondTime)
{
    TDataModuleBase documenti(inst.openContext(utente));
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaDocumento(nullptr, QStringLiteral("clienti"), &documenti));
    EXPECT_TRUE(f->PossiedeModulo);
    const QString testo =
        codiceQr(QStringLiteral("00743110157"), QStringLiteral("00743110157"), QStringLiteral("Bar Dell'Angolo"), QStringLiteral("Via Po 3"));
    f->MemoQrCode->setPlainText(testo);
    plat::ScriptedMessages msg;
    QString proposto;
    // Two windows come in turn: the new party form, accepted as it is, then the code question,
    // whose proposed value is read before OK closes it.
    plat::ModalDriver drv([&](plat::Form& m) {
        if (auto* n = dynamic_cast<TNuovoCliForForm*>(&m)) {
            n->ButtonOk->click();
        } else if (auto* q = dynamic_cast<TInputQueryForm*>(&m)) {
            EXPECT_EQ(q->caption(), QStringLiteral("Nuovo cliente"));
            proposto = q->EditValore->text();
            q->ButtonOk->click();
        }
    });
    f->show();
    f->NuovoCliente();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(proposto, QStringLiteral("0008"));
    EXPECT_EQ(f->CodiceInserito, QStringLiteral("0008"));
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    // In SQL a concatenation with a null gives null, so one null column is enough to fail the
    // comparison. The name is expected with the acute accent although the QR text has an
    // apostrophe, and the creation date is turned into a word because its value changes with the
    // day.
    EXPECT_EQ(inst.companyScalar(QStringLiteral(
                  "SELECT CF || '|' || PI || '|' || RAGSOC || '|' || PROVINCIA || '|' || CAP || '|' || CITTA || '|' || "
                  "INDIRIZZO || '|' || CODICEPAESE || '|' || PEC_PERFATTURAELETTRONICA || '|' || "
                  "SDI_PERFATTURAELETTRONICA || '|' || OP1 || '|' || CASE WHEN DATACREAZIONE = CURRENT_DATE THEN 'TRUE' END FROM CLIENTI "
                  "WHERE CODICE = '0008'")),
              QStringLiteral("00743110157|00743110157|Bar Dell´Angolo|MI|20100|Milano|Via Po 3|IT|ditta@pec.it|ABC1234|") +
                  QString::number(utente) + QStringLiteral("|TRUE"));

    // The same text again must find the row just stored and report no difference, accent and
    // apostrophe included. The message list was empty until now, so its first entry belongs to
    // this second run.
    std::unique_ptr<TQrCodeForm> g(TQrCodeForm::CreateDaDocumento(nullptr, QStringLiteral("clienti"), &documenti));
    g->MemoQrCode->setPlainText(testo);
    g->NuovoCliente();
    EXPECT_EQ(msg.texts().value(0), QStringLiteral("IL SOGGETTO È GIA' IN ANAGRAFICA - CON I DATI CORRETTI."));
    EXPECT_NE(g->modalResult(), plat::mrOk);
}

TEST_F(QrCode, CancellingTheCodeQuestionKeepsTheProposalAndWritesNothing)
{
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(nullptr, QStringLiteral("clienti"), dm.get()));
    f->MemoQrCode->setPlainText(
        codiceQr(QStringLiteral("00743110157"), QString(), QStringLiteral("Nuova"), QStringLiteral("Via Po 3")));
    plat::ModalDriver drv([&](plat::Form& m) {
        if (auto* n = dynamic_cast<TNuovoCliForForm*>(&m))
            n->ButtonOk->click();
        else if (auto* q = dynamic_cast<TInputQueryForm*>(&m))
            q->ButtonCancel->click();
    });
    plat::ScriptedMessages msg;
    f->ButtonNuovo->click();
    // The proposal stays in CodiceInserito after a cancelled question, so a caller must go by the
    // modal result and not by the code.
    EXPECT_EQ(f->CodiceInserito, QStringLiteral("0008"));
    EXPECT_NE(f->modalResult(), plat::mrOk);
    EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("1"));
}

TEST_F(QrCode, CustomerChecksRefuseWhatSupplierRegistrationLetsThrough)
{
    // Ten digits, one short of an Italian VAT number: the customer run refuses it, the supplier
    // run stores it as it stands.
    const QString dieciCifre =
        codiceQr(QStringLiteral("0074311015"), QString(), QStringLiteral("Forniture"), QStringLiteral("Via Po 3"));
    plat::ModalDriver drv([&](plat::Form& m) {
        if (auto* n = dynamic_cast<TNuovoCliForForm*>(&m))
            n->ButtonOk->click();
        else if (auto* q = dynamic_cast<TInputQueryForm*>(&m))
            q->ButtonOk->click();
    });
    {
        std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(nullptr, QStringLiteral("clienti"), dm.get()));
        plat::ScriptedMessages msg;
        f->MemoQrCode->setPlainText(dieciCifre);
        f->ButtonNuovo->click();
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_NE(f->modalResult(), plat::mrOk);
        EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("1"));
        // A wrong tax code of a person that is no VAT number either.
        msg.clear();
        f->MemoQrCode->setPlainText(
            codiceQr(QStringLiteral("00743110157"), QStringLiteral("RSSMRA80A01F205Z"), QStringLiteral("A"), QStringLiteral("B")));
        f->ButtonNuovo->click();
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_EQ(righe(QStringLiteral("CLIENTI")), QStringLiteral("1"));
    }
    std::unique_ptr<TQrCodeForm> f(TQrCodeForm::CreateDaAnagrafica(nullptr, QStringLiteral("fornitori"), dm.get()));
    plat::ScriptedMessages msg;
    f->MemoQrCode->setPlainText(dieciCifre);
    f->ButtonNuovo->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(inst.companyScalar(QStringLiteral("SELECT PI FROM FORNITO WHERE CODICE = '") + f->CodiceInserito +
                                 QStringLiteral("'")),
              QStringLiteral("0074311015"));
}
