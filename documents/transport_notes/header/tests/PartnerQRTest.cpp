// A company QR code scanned into the partner code of a transport note.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/core/soggetti/QrCodeSoggetto.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

namespace {

const QString kPiva = QStringLiteral("00743110157");
const QString kCf = QStringLiteral("RSSMRA80A01F205X");

// The argument order is VAT number, then tax code, though the tax code comes first in the text. A
// null or empty argument leaves its key in place with an empty string, so such a case tests a
// blank identifier and not an absent one.
QString codiceQr(const QString& piva, const QString& cf)
{
    return QStringLiteral(R"({"anag":{"cf":"%2","piva":"%1","denom":"Bar Po","domFisc":{"prov":"MI","cap":"20100",)"
                          R"("com":"Milano","ind":"Via Po 3","naz":"IT"}},"SDI":{"pec":"bar@pec.it","cod":"ABC1234"}})")
        .arg(piva, cf);
}

class PartnerQR : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        // The module goes before the base class takes the archive down. Left to the fixture's
        // destructor, it would outlive TearDown and the context it was built on.
        dm.reset();
        ArchivioNote::TearDown();
    }
    void partner(const QString& tabella, const QString& codice, const QString& pi, const QString& cf,
                 const QString& blocco)
    {
        // A null QString becomes the SQL word NULL, while an empty one becomes '', and the tests
        // need both. The value for BLOCCO is pasted in unquoted, so the caller writes '1', 0 or
        // NULL exactly as SQL should see it.
        sql(QStringLiteral("INSERT INTO %1 (CODICE, RAGSOC, PI, CF, BLOCCO) VALUES ('%2', 'Ditta %2', %3, %4, %5)")
                .arg(tabella, codice, pi.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + pi + QLatin1Char('\''),
                     cf.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + cf + QLatin1Char('\''), blocco));
    }
    // The documents data module, opened once the archive holds the
    // partners (its transaction sees the archive as it was when it began).
    TDataModuleLert& modulo()
    {
        // Built at the first call only, so where a test first calls it decides which partners
        // exist when its transaction begins.
        if (!dm) dm = std::make_unique<TDataModuleLert>(contesto(utente));
        return *dm;
    }
    std::unique_ptr<TDataModuleLert> dm;
};

// Every refusal ends with one message and no code, and registers nothing.
TEST_F(PartnerQR, RefusedTextsAndPartnersGiveTheirMessageAndNoCode)
{
    // Opened first: partners committed after the editor's transaction
    // began are counted too.
    modulo();
    // Blocked customer found by VAT number; F1 and F2 below are free suppliers, one with a NULL
    // block flag and one with 0.
    partner(QStringLiteral("CLIENTI"), QStringLiteral("B1"), kPiva, QString(), QStringLiteral("'1'"));
    partner(QStringLiteral("FORNITO"), QStringLiteral("F1"), kPiva, QString(), QStringLiteral("NULL"));
    partner(QStringLiteral("FORNITO"), QStringLiteral("F2"), QString(), kCf, QStringLiteral("0"));
    // Partners without a VAT number, and one with an empty tax code: an
    // identifier the code lacks never matches them.
    partner(QStringLiteral("CLIENTI"), QStringLiteral("N1"), QString(), QString(), QStringLiteral("NULL"));
    partner(QStringLiteral("CLIENTI"), QStringLiteral("N2"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("NULL"));
    // The VAT number differs from kPiva on purpose: a search by kPiva finds B1 alone, and a search
    // by kCf finds this one alone.
    partner(QStringLiteral("CLIENTI"), QStringLiteral("B2"), QStringLiteral("99999999999"), kCf, QStringLiteral("'1'"));

    const QString nonValido = QStringLiteral("Formato QR Code non valido");
    const QString nessuno = QStringLiteral("Nel QR Code non sono stati individuati partita IVA né codice fiscale");
    const QString bloccato = QStringLiteral("Attenzione: cliente bloccato. Non è ammessa la produzione di documenti");
    const QString piuVolte = QStringLiteral("Attenzione: cliente presente più volte. Effettuare selezione manuale");
    struct Caso {
        QString testo;
        bool fornitore;
        QString messaggio;
    };
    // The cases go from the text to the partner: not a JSON object, an object without usable
    // identifiers, then identifiers that match. An "anag" that is a string counts as having none,
    // and so does a numeric "piva", even with a readable "cf" beside it.
    const Caso casi[] = {
        {QStringLiteral("x{y}1234567"), false, nonValido},
        {QStringLiteral("[1,2]"), false, nonValido},
        {codiceQr(QString(), QString()), false, nessuno},
        {QStringLiteral(R"({"SDI":{"pec":""}})"), false, nessuno},
        {QStringLiteral(R"({"anag":"00743110157"})"), false, nessuno},
        {QStringLiteral(R"({"anag":{"piva":743110157,"cf":"RSSMRA80A01F205X"}})"), false, nessuno},
        {codiceQr(kPiva, QString()), false, bloccato},
        {codiceQr(QString(), kCf), false, bloccato},
        // The supplier kind counts FORNITO: two free suppliers, by VAT
        // number and by tax code.
        {codiceQr(kPiva, kCf), true, piuVolte},
    };
    const QString clienti = val(QStringLiteral("SELECT COUNT(*) FROM CLIENTI"));
    // A refused partner never reaches the registration.
    plat::ModalDriver drv([&](plat::Form& m) {
        ADD_FAILURE() << "registration opened: " << m.caption().toStdString();
        m.setModalResult(plat::mrCancel);
    });
    // The message recorder is made anew for each case, so the texts checked belong to that case
    // alone.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        plat::ScriptedMessages msg;
        EXPECT_TRUE(AcquisisciQRCode(nullptr, modulo(), c.fornitore, c.testo).isEmpty());
        // This must be an ASSERT: with no message recorded, front() below would read an empty
        // list.
        ASSERT_EQ(msg.texts(), QStringList{c.messaggio});
        // Unreadable codes are errors, refused partners warnings.
        EXPECT_EQ(msg.shown().front().type,
                  c.messaggio == piuVolte || c.messaggio == bloccato ? plat::MsgType::Warning : plat::MsgType::Error);
    }
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), clienti);
}

TEST_F(PartnerQR, OneFreePartnerBesideBlockedOnesIsComparedAndNotLinked)
{
    // Both customers match the code, but only L1 is free. The blocked one neither refuses the code
    // nor makes the match count as repeated.
    partner(QStringLiteral("CLIENTI"), QStringLiteral("L1"), kPiva, QString(), QStringLiteral("'0'"));
    partner(QStringLiteral("CLIENTI"), QStringLiteral("B1"), kPiva, QString(), QStringLiteral("'1'"));
    const QString clienti = val(QStringLiteral("SELECT COUNT(*) FROM CLIENTI"));
    plat::ScriptedMessages msg;
    EXPECT_TRUE(AcquisisciQRCode(nullptr, modulo(), false, codiceQr(kPiva, QString())).isEmpty());
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts().first().startsWith(QStringLiteral("IL SOGGETTO È GIA' IN ANAGRAFICA")))
        << msg.texts().first().toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), clienti);
}

TEST_F(PartnerQR, RegistrationGivesTheNewCodeOnlyWhenItInserted)
{
    // The cancelled round comes first: the confirmed one inserts a supplier with this VAT number,
    // which would spoil the count of zero.
    for (const bool conferma : {false, true}) {
        SCOPED_TRACE(conferma);
        // Two windows follow each other: the registration is accepted in both rounds, and only the
        // request for the new code is confirmed or cancelled.
        plat::ModalDriver drv([&](plat::Form& m) {
            if (auto* n = dynamic_cast<TNuovoCliForForm*>(&m))
                n->ButtonOk->click();
            else if (auto* q = dynamic_cast<TInputQueryForm*>(&m)) {
                EXPECT_EQ(q->caption(), QStringLiteral("Nuovo fornitore"));
                q->EditValore->setText(QStringLiteral("F9"));
                (conferma ? q->ButtonOk : q->ButtonCancel)->click();
            }
        });
        plat::ScriptedMessages msg;
        const QString codice = AcquisisciQRCode(nullptr, modulo(), true, codiceQr(kPiva, QString()));
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(codice, conferma ? QStringLiteral("F9") : QString());
        // Read from the archive and not from the returned code, so a row left behind by a
        // cancelled registration would show up.
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FORNITO WHERE PI = '00743110157'")),
                  conferma ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace
