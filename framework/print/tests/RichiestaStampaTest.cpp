/*
 * Checks how a TRichiestaStampa turns values set by tag name into a single text enclosed in
 * ZynForm tags. Most tests fill a request with Imposta, ImpostaAzione or AggiungiVariabile and
 * then compare Testo() with the expected string. A refused tag name throws as soon as it is set,
 * while a value that would break the text throws later, when Testo() builds it. The fixture test
 * passes requests to LanciaRichiestaStampa and reads back what the library received; on that path
 * the exception turns into a message and a false result.
 */
#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

#include "framework/print/RichiestaStampa.h"
#include "testing/core/KwelProvaSupporto.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempDir.h"

using warf::TRichiestaStampa;

namespace {

// A null usaDefault leaves the tag out altogether, while an empty but non-null string still sets
// it, so callers can test "absent" and "empty" as two cases.
TRichiestaStampa richiestaMail(const QString& usaDefault)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("NomeReport"), QStringLiteral("Report/Fattura.LST"));
    r.Imposta(QStringLiteral("IndirizzoMail"), QString());
    r.Imposta(QStringLiteral("Mail_Smtp"), QStringLiteral("smtp.ditta.it"));
    r.Imposta(QStringLiteral("Mail_Password"), QStringLiteral("segreta"));
    if (!usaDefault.isNull()) r.Imposta(QStringLiteral("UsaApplicativoMailDiDefault"), usaDefault);
    r.ImpostaAzione(TRichiestaStampa::TAzione::MailConPDFDiretta);
    return r;
}

} // namespace

TEST(RichiestaStampa, GridPrintTextOnOneLineWithValuesUnchanged)
{
    TRichiestaStampa r;
    // The value holds a line break, "<", "&" and quotes, and the expected text carries them
    // unescaped. The result is therefore not well-formed XML, and a reader has to find the end of
    // a value by its closing tag.
    r.Imposta(QStringLiteral("SQLStampa"), QStringLiteral("SELECT * FROM ANAMAG\r\nWHERE A < 3 AND B = 'x&y'"));
    r.Imposta(QStringLiteral("NomeReport"), QStringLiteral("/opt/warf/report/StZynGrid_1.LST"));
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa ANAMAG"));
    r.ImpostaAzione(TRichiestaStampa::TAzione::AnteprimaDiretta);
    // The request itself is one line: only the caller's values may hold line breaks.
    EXPECT_EQ(r.Testo(), QStringLiteral("<ZynForm><SQLStampa>SELECT * FROM ANAMAG\r\nWHERE A < 3 AND B = 'x&y'</SQLStampa>"
                                        "<NomeReport>/opt/warf/report/StZynGrid_1.LST</NomeReport>"
                                        "<TitoloStampa>Stampa ANAMAG</TitoloStampa>"
                                        "<AnteprimaDiretta>1</AnteprimaDiretta></ZynForm>"));
    // A second ImpostaAzione replaces the first, so the preview tag disappears instead of standing
    // beside the new one.
    r.ImpostaAzione(TRichiestaStampa::TAzione::EditaReportDiretto);
    EXPECT_TRUE(r.Testo().endsWith(QStringLiteral("<EditaReportDiretto>1</EditaReportDiretto></ZynForm>")));
    EXPECT_FALSE(r.Testo().contains(QStringLiteral("AnteprimaDiretta")));
}

TEST(RichiestaStampa, EachTagOnceAndOneActionAtMost)
{
    TRichiestaStampa r;
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Prima"));
    r.Imposta(QStringLiteral("NomeReport"), QStringLiteral("a.LST"));
    // Setting a tag again changes its value but not its place: TitoloStampa stays ahead of
    // NomeReport and reads "Seconda".
    r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Seconda"));
    r.Imposta(QStringLiteral("StampaDiretta"), QStringLiteral("1"));
    // Action tags may also be set by name. They share one action with ImpostaAzione, so this "1"
    // displaces the StampaDiretta set just before.
    r.Imposta(QStringLiteral("AnteprimaDiretta"), QStringLiteral("1"));
    r.Imposta(QStringLiteral("StampaDiretta"), QStringLiteral("0"));   // not the action: no effect
    r.AggiungiVariabile(QStringLiteral("CodicePrincipale"), QStringLiteral("A1"));
    // Variables are keyed by name too: "B2" replaces "A1" and a single Variabile is written, after
    // the action.
    r.AggiungiVariabile(QStringLiteral("CodicePrincipale"), QStringLiteral("B2"));
    EXPECT_EQ(r.Testo(), QStringLiteral("<ZynForm><TitoloStampa>Seconda</TitoloStampa><NomeReport>a.LST</NomeReport>"
                                        "<AnteprimaDiretta>1</AnteprimaDiretta>"
                                        "<Variabili><Variabile><Nome>CodicePrincipale</Nome><Testo>B2</Testo></Variabile>"
                                        "</Variabili></ZynForm>"));
    // An empty value on the tag of the current action clears it, unlike an ordinary tag such as
    // IndirizzoMail, which is kept and written empty.
    r.Imposta(QStringLiteral("AnteprimaDiretta"), QString());
    EXPECT_EQ(r.Azione(), TRichiestaStampa::TAzione::Nessuna);
    EXPECT_FALSE(r.Testo().contains(QStringLiteral("Diretta")));

    EXPECT_THROW(r.Imposta(QStringLiteral("TagInventato"), QStringLiteral("x")), std::invalid_argument);
    // Variabili does appear in the text, yet Imposta refuses it as it does an unknown tag; its
    // content comes from AggiungiVariabile.
    EXPECT_THROW(r.Imposta(QStringLiteral("Variabili"), QStringLiteral("x")), std::invalid_argument);
}

TEST(RichiestaStampa, MailTagsOnlyWhenTheLibrarySendsTheMail)
{
    const QString mail = QStringLiteral("<Mail_Smtp>smtp.ditta.it</Mail_Smtp><Mail_Password>segreta</Mail_Password>");
    struct Caso { QString usaDefault; bool conMail; };
    // The value is compared without its surrounding blanks, so " 0 " counts as "0". The other
    // values here, and a missing tag, drop the Mail_ tags even though richiestaMail has set them.
    const Caso casi[] = {
        {QStringLiteral("0"), true}, {QStringLiteral(" 0 "), true}, {QStringLiteral("1"), false},
        {QStringLiteral("2"), false}, {QStringLiteral(""), false}, {QString(), false},   // absent
    };
    for (const Caso& c : casi) {
        const QString testo = richiestaMail(c.usaDefault).Testo();
        EXPECT_EQ(testo.contains(mail), c.conMail) << c.usaDefault.toStdString();
        // Searching for the bare prefix also catches a single leftover tag, which the check on the
        // whole pair would miss. MailConPDFDiretta has no underscore and does not match.
        EXPECT_EQ(testo.contains(QStringLiteral("Mail_")), c.conMail) << c.usaDefault.toStdString();
        // The empty address is still written.
        EXPECT_TRUE(testo.contains(QStringLiteral("<IndirizzoMail></IndirizzoMail>")));
        EXPECT_TRUE(testo.contains(QStringLiteral("<MailConPDFDiretta>1</MailConPDFDiretta>")));
    }
}

TEST(RichiestaStampa, TextWithoutPasswordAndRefusedValues)
{
    const TRichiestaStampa r = richiestaMail(QStringLiteral("0"));
    const QString sicuro = r.TestoSenzaPassword();
    EXPECT_FALSE(sicuro.contains(QStringLiteral("segreta")));
    EXPECT_TRUE(sicuro.contains(QStringLiteral("<Mail_Password></Mail_Password>")));
    // Apart from the password value the two texts are identical, so the reduced one still shows
    // the rest of the request.
    EXPECT_EQ(sicuro, QString(r.Testo()).replace(QStringLiteral("segreta"), QString()));
    // A cut text loses everything after the tag.
    EXPECT_EQ(TRichiestaStampa::TestoSenzaPassword(QStringLiteral("<ZynForm><Mail_Password>segr")),
              QStringLiteral("<ZynForm><Mail_Password>"));

    // A value holding its own closing tag could smuggle in other tags.
    TRichiestaStampa x;
    x.Imposta(QStringLiteral("CorpoMail"), QStringLiteral("ciao</CorpoMail><Mail_Smtp>altro</Mail_Smtp>"));
    EXPECT_THROW(x.Testo(), std::invalid_argument);
    // Tags of another name are accepted inside a value; what Testo() refuses is the closing tag of
    // the value's own element.
    x.Imposta(QStringLiteral("CorpoMail"), QStringLiteral("<Mail_Smtp>altro</Mail_Smtp> & <b>"));
    EXPECT_NO_THROW(x.Testo());
    // CorpoMail is valid again by now, so the exception comes from the variable, whose text is
    // enclosed in Testo tags.
    x.AggiungiVariabile(QStringLiteral("V"), QStringLiteral("a</Testo><Nome>B"));
    EXPECT_THROW(x.Testo(), std::invalid_argument);
}

TEST(RichiestaStampa, TemporaryFolderOnlyWhenItExists)
{
    testing_support::TempFolder dir;
    TRichiestaStampa r;
    // A folder that does not exist raises no error: the tag is simply left out, and a later call
    // with an existing folder writes it.
    r.ImpostaPercorsoTemporaneo(dir.path() + QStringLiteral("/manca"));
    EXPECT_FALSE(r.Testo().contains(QStringLiteral("PercorsoTemporaneo")));
    r.ImpostaPercorsoTemporaneo(dir.path());
    EXPECT_TRUE(r.Testo().contains(QStringLiteral("<PercorsoTemporaneo>") + dir.path() + QStringLiteral("</PercorsoTemporaneo>")));
}

class RichiestaStampaKwel : public kwelprova::KwelFixture {};

TEST_F(RichiestaStampaKwel, SentToTheLibraryWithUserAndWindowZero)
{
    plat::ScriptedMessages messaggi;
    const TRichiestaStampa r = richiestaMail(QStringLiteral("0"));
    ASSERT_TRUE(warf::LanciaRichiestaStampa(7, r, warf::TMessaggiKwel()));
    const kwelprova::Registro reg = letto();
    EXPECT_EQ(reg.funzione, QStringLiteral("ShowKwel11UniFormD"));
    EXPECT_EQ(reg.primo, QStringLiteral("7"));
    EXPECT_EQ(reg.secondo, QStringLiteral("0"));
    // The library needs the password to send the mail itself.
    EXPECT_EQ(QString::fromUtf8(reg.contenuto), r.Testo());
    EXPECT_TRUE(messaggi.shown().empty());

    TRichiestaStampa x;
    // The same collector serves both launches, so the count of one below relies on the first
    // launch having shown nothing.
    x.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("a</TitoloStampa>"));
    EXPECT_FALSE(warf::LanciaRichiestaStampa(7, x, warf::TMessaggiKwel()));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts().at(0).startsWith(QStringLiteral("Richiesta di stampa non valida:\n")));
}
