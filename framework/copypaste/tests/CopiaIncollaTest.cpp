// Record copy and paste through the clipboard: the requests of the editors,
// the calls of the search library with their silent and told failures, and
// the search library's own copy and paste on a small archive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "framework/context/TabXForm.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "framework/db/Schema.h"
#include "framework/copypaste/CopiaIncolla.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "testing/fw/TestInstallation.h"

using namespace warf;

namespace {

// Gives one entry for each child `tag` of `padre`: the text of its child `figlio`, empty when that
// is missing, so the list is as long as the number of tags.
QStringList nomi(const QDomElement& padre, const QString& tag, const QString& figlio)
{
    QStringList l;
    for (QDomElement e = padre.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        l << e.firstChildElement(figlio).text();
    return l;
}

// The direct child elements by name, in document order. Comparing the whole list catches a part
// that is missing, extra or out of place.
QStringList figli(const QDomElement& e)
{
    QStringList l;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) l << c.tagName();
    return l;
}

// One "a=b" entry for each child `tag`. A missing `b` and an empty one both come out as
// "RIFMOVORD=", so a test that must tell them apart also looks at the raw text. A null `padre`
// gives an empty list.
QStringList coppie(const QDomElement& padre, const QString& tag, const QString& a, const QString& b)
{
    QStringList l;
    for (QDomElement e = padre.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        l << e.firstChildElement(a).text() + QLatin1Char('=') + e.firstChildElement(b).text();
    return l;
}

} // namespace

TEST(RichiestaCopia, ArticleNamesItsBillAndStepsAndThePageTwoRecordOnlyWhenEnabled)
{
    for (bool pagina2 : {false, true}) {
        SCOPED_TRACE(pagina2);
        const QString testo =
            TestoRichiesta(RichiestaCopia(TRecordCopia::Articolo, QStringLiteral("42"), pagina2,
                                          QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))));
        // The text opens with the document element itself, so no XML declaration was written
        // before it.
        EXPECT_TRUE(testo.startsWith(QStringLiteral("<Copia ")));
        EXPECT_FALSE(testo.contains(QLatin1Char('\n')));
        EXPECT_FALSE(testo.contains(QLatin1String("DISTART")));
        TXMLCopiaType c = GetCopia(testo);
        // GetCopia gives a null binding when the text is not XML or its root is not Copia. Every
        // reader would then return empty text, hence the stop here.
        ASSERT_FALSE(c.IsNull());
        // The day, month, hour, minute and second have one digit each, so the expected texts also
        // fix the zero padding and the day-first order.
        EXPECT_EQ(c.Data(), QStringLiteral("07/03/2026"));
        EXPECT_EQ(c.Ora(), QStringLiteral("09:05:01"));
        // This check must come before ChiavePrimaria() and TabelleDettagli() are called: both
        // append their container when it is absent, so a later look at the children would find it
        // in any case.
        EXPECT_EQ(figli(c.Element()), (QStringList{"TabellaMaster", "ChiavePrimaria", "TabelleDettagli"}));
        EXPECT_EQ(c.TabellaMaster(), QStringLiteral("ANAMAG"));
        ASSERT_EQ(c.ChiavePrimaria().Count(), 1);
        EXPECT_EQ(c.ChiavePrimaria().Get(0).Nome(), QStringLiteral("ID"));
        EXPECT_EQ(c.ChiavePrimaria().Get(0).Valore(), QStringLiteral("42"));
        TXMLTabelleDettagliType t = c.TabelleDettagli();
        QStringList attese = {"DISTINT", "DISTLAV"};
        if (pagina2) attese << "ANAMAG2";
        EXPECT_EQ(nomi(t.Element(), "TabellaDettagli", "Nome"), attese);
        // The left side is the column of the master table, the right side the one of the related
        // table. DISTINT and DISTLAV both know the article by code and extension, under longer
        // names.
        const QStringList articolo = {"CODICE=CODICEARTICOLO", "ESTENSIONE=ESTENSIONECODICE"};
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(coppie(t.Get(i).CampiCollegamento().Element(), "CampoCollegamento", "TabMaster", "TabDettagli"), articolo);
        // ANAMAG2 is third in the list, so index 2 exists only with `pagina2`. It is linked by ID
        // as well as by code and extension, with equal names on both sides.
        if (pagina2)
            EXPECT_EQ(coppie(t.Get(2).CampiCollegamento().Element(), "CampoCollegamento", "TabMaster", "TabDettagli"),
                      (QStringList{"ID=ID", "CODICE=CODICE", "ESTENSIONE=ESTENSIONE"}));
    }
    // Without a current row the key goes with an empty value, still present.
    const QString vuota = TestoRichiesta(RichiestaCopia(TRecordCopia::Articolo, QString()));
    // Looked for in the raw text because Valore() reads a missing element and an empty one alike.
    EXPECT_TRUE(vuota.contains(QLatin1String("<CampoChiave><Nome>ID</Nome><Valore/></CampoChiave>"))) << vuota.toStdString();
}

TEST(RichiestaCopia, TheDocumentRequestsOfEveryEditor)
{
    // The comparisons below are between ordered lists, so these entries give the order of the
    // columns in the request as well as their values.
    const QStringList nonFatturato = {"FATTURATO=0", "SCARICATO=0", "STAMPATO=0"};
    // An entry that ends with the equals sign is a column sent with an empty value, while the
    // flags before them are sent as 0.
    const QStringList fattura = {"PAGATO=0",
                                 "SCARICATO=0",
                                 "STAMPATO=0",
                                 "REGISTRATO=0",
                                 "PROGRESSIVOFTELETTRONICA=",
                                 "OPFATTURAELETTRONICA=",
                                 "NOMEFILERICHDAPORTALEFTEL=",
                                 "ZIPTRASMAPORTALEFTELETTRONICA=",
                                 "OPTRASMFTELETTRONICA=",
                                 "ARCHIVEIDASSEGNDAPORTALEFTEL=",
                                 "STATUSGENINVFTELETTRONICA=",
                                 "LIVELLORIPETIZIONEEXPXML=",
                                 "FATTURAGENERATADAPROCEST=",
                                 "LIVELLOINVIOESTERNO=",
                                 "IDPNOTA=",
                                 "CODICEINTREGISTRDOC="};
    const QStringList riferimenti = {"RIFMOVORD=", "RIFMOVMAG="};
    // An invoice's rows also forget the notes and the split they came from.
    const QStringList righeFattura = riferimenti + QStringList{"DADDT=0", "RIFDDT=", "NUMERATA="};
    // Same as the list above except for the column that refers to the delivery note: RIFDDTCAR
    // here, RIFDDT there.
    const QStringList righeFatturaCar = riferimenti + QStringList{"DADDT=0", "RIFDDTCAR=", "NUMERATA="};
    struct Caso {
        TRecordCopia record;
        const char* master;
        QStringList fissiM;
        const char* dettaglio;
        const char* collegamento;
        QStringList fissi;
    };
    // One row for each document record. A new value of TRecordCopia for a document needs its row
    // here, since the loop tests only what the table lists.
    const Caso casi[] = {
        {TRecordCopia::DDT, "DDT", nonFatturato, "RIGHEDDT", "ID=CODICEDOCUMENTO", riferimenti},
        {TRecordCopia::DDTCar, "DDTCAR", nonFatturato, "RIGHEDDTCAR", "ID=CODICEDOCUMENTO", riferimenti},
        {TRecordCopia::Fattura, "FATTURE", fattura, "RIGHE", "ID=CODICEFATTURA", righeFattura},
        {TRecordCopia::FatturaCar, "FATTURECAR", fattura, "RIGHEFATTURECAR", "ID=CODICEFATTURA", righeFatturaCar},
        {TRecordCopia::OrdF, "ORDF", nonFatturato, "RIGHEORDF", "ID=CODICEDOCUMENTO", {}},
        {TRecordCopia::OrdC, "ORDC", nonFatturato, "RIGHEORDC", "ID=CODICEDOCUMENTO", {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.master);
        const QString testo = TestoRichiesta(RichiestaCopia(k.record, QStringLiteral("7")));
        TXMLCopiaType c = GetCopia(testo);
        EXPECT_EQ(c.TabellaMaster(), QString::fromLatin1(k.master));
        // All the fixed master columns stand in one element, before the related table.
        EXPECT_EQ(figli(c.Element()), (QStringList{"TabellaMaster", "ChiavePrimaria", "CampiFissiM", "TabelleDettagli"}));
        EXPECT_EQ(coppie(c.CampiFissiM().Element(), "CampoFissoM", "Nome", "Valore"), k.fissiM);
        // The count is asserted because Get(0) on an empty list gives a null binding, and the
        // checks that follow would read nothing but empty text.
        ASSERT_EQ(c.TabelleDettagli().Count(), 1);
        TXMLTabellaDettagliType t = c.TabelleDettagli().Get(0);
        EXPECT_EQ(t.Nome(), QString::fromLatin1(k.dettaglio));
        EXPECT_EQ(coppie(t.CampiCollegamento().Element(), "CampoCollegamento", "TabMaster", "TabDettagli"),
                  QStringList{QString::fromLatin1(k.collegamento)});
        // The element is looked up directly because CampiFissi() would append one when absent. The
        // two order records expect an empty list, which a table without CampiFissi gives too.
        EXPECT_EQ(coppie(t.Element().firstChildElement("CampiFissi"), "CampoFisso", "Nome", "Valore"), k.fissi);
        // The pairs above read "RIFMOVORD=" with or without a Valore element; this proves that the
        // empty element is written.
        if (!k.fissi.isEmpty()) EXPECT_TRUE(testo.contains(QLatin1String("<Nome>RIFMOVORD</Nome><Valore/>")));
    }
}

TEST(RichiestaIncolla, ArticleAsksCodeAndExtensionAndKeepsThemUnique)
{
    TXMLIncollaType r = RichiestaIncollaArticolo();
    // The whole text is compared, so the order of the elements, the labels and the lack of line
    // breaks are all fixed. Moving a setter in the builder changes the text and fails here.
    EXPECT_EQ(TestoRichiesta(r),
              QStringLiteral("<Incolla><TabellaMasterI>ANAMAG</TabellaMasterI><GeneratoreI>IDANAMAGCOUNTER</GeneratoreI>"
                             "<CampiPersI><CampoPersI><CampoI>CODICE</CampoI><EtichettaI>CODICE ARTICOLO</EtichettaI>"
                             "<RiportoI>RiportaUguale</RiportoI></CampoPersI><CampoPersI><CampoI>ESTENSIONE</CampoI>"
                             "<EtichettaI>ESTENSIONE ARTICOLO</EtichettaI><RiportoI>RiportaUguale</RiportoI></CampoPersI>"
                             "</CampiPersI><CampiUnivoci><CampoUnivoco>CODICE</CampoUnivoco><CampoUnivoco>ESTENSIONE"
                             "</CampoUnivoco></CampiUnivoci></Incolla>"));
}

TEST(RichiestaIncolla, DocumentsFollowTheDuplicationSetting)
{
    // A text that is not a whole number counts as 0 and is not cut down to one: "1.5" gives 0, not
    // 1. Blanks around the number are accepted, as " 1 " shows.
    for (const char* s : {"", "abc", "1.5", "0"}) EXPECT_EQ(TipoDuplicazioneDoc(QString::fromLatin1(s)), 0) << s;
    EXPECT_EQ(TipoDuplicazioneDoc(QStringLiteral(" 1 ")), 1);

    // Flattens each rule to "column|label|rule". A dash as label means that there is no EtichettaI
    // element, which differs from a label that is present but empty.
    auto regole = [](const TXMLIncollaType& r) {
        QStringList l;
        // CampiPersI() is not const, so the argument is copied first. The copy is cheap and refers
        // to the same XML nodes.
        TXMLIncollaType c = r;
        TXMLCampiPersIType p = c.CampiPersI();
        for (int i = 0; i < p.Count(); ++i)
            l << p.Get(i).CampoI() + QLatin1Char('|') + (p.Get(i).Presentato() ? p.Get(i).EtichettaI() : QStringLiteral("-")) +
                     QLatin1Char('|') + p.Get(i).RiportoI();
        return l;
    };
    // Counts how often the request builder asks for a document number, so the test can tell when
    // the number is asked and when it is not.
    int chiamate = 0;
    const auto numero = [&] {
        ++chiamate;
        return QStringLiteral("12");
    };
    QString avviso;
    const QStringList base = {"NDOCUMENTO|NUMERO DOCUMENTO|RiportaUguale", "DATADOCUMENTO|DATA DOCUMENTO|RiportaUguale"};
    EXPECT_EQ(regole(RichiestaIncollaDocumento(TRecordCopia::DDT, 0, QString(), QString(), numero, avviso)), base);
    EXPECT_EQ(regole(RichiestaIncollaDocumento(TRecordCopia::Fattura, 0, QString(), QString(), numero, avviso)), base);
    EXPECT_EQ(regole(RichiestaIncollaDocumento(TRecordCopia::OrdF, 0, QString(), QString(), numero, avviso)),
              (base + QStringList{"LINEA|LINEA|RiportaUguale", "TIPODOCUMENTO|TIPO DOCUMENTO|RiportaUguale"}));
    EXPECT_EQ(regole(RichiestaIncollaDocumento(TRecordCopia::OrdC, 0, QString(), QString(), numero, avviso)),
              (base + QStringList{"LINEA|LINEA DOCUMENTO|RiportaUguale", "TIPODOCUMENTO|TIPO DOCUMENTO|RiportaUguale"}));
    // Four requests have been built with setting 0 and none of them asked for a number, since the
    // copied one is proposed again.
    EXPECT_EQ(chiamate, 0);
    EXPECT_TRUE(avviso.isEmpty());

    TXMLIncollaType r = RichiestaIncollaDocumento(TRecordCopia::DDTCar, 0, QString(), QString(), numero, avviso);
    EXPECT_EQ(r.TabellaMasterI(), QStringLiteral("DDTCAR"));
    EXPECT_EQ(r.GeneratoreI(), QStringLiteral("IDDDTCARCOUNTER"));
    // Checked on the text because CampiUnivoci() would append the very element that must be
    // absent.
    EXPECT_FALSE(TestoRichiesta(r).contains(QLatin1String("CampiUnivoci")));

    // Setting 1: a line and a type must be chosen first; nothing is built.
    EXPECT_TRUE(RichiestaIncollaDocumento(TRecordCopia::DDT, 1, QString(), QStringLiteral("DDT"), numero, avviso).IsNull());
    EXPECT_EQ(avviso, QStringLiteral("È necessario indicare la linea"));
    EXPECT_TRUE(RichiestaIncollaDocumento(TRecordCopia::DDT, 1, QStringLiteral("L1"), QString(), numero, avviso).IsNull());
    EXPECT_EQ(avviso, QStringLiteral("È necessario indicare il tipo documento"));
    // Both refusals come before the number is asked, so a paste stopped by a warning takes no
    // number.
    EXPECT_EQ(chiamate, 0);
    r = RichiestaIncollaDocumento(TRecordCopia::OrdC, 1, QStringLiteral("L1"), QStringLiteral("OC"), numero, avviso,
                                  QDate(2026, 12, 26));
    // `avviso` still held the warning of the refused call before this one, so a request that is
    // built must also clear it.
    EXPECT_TRUE(avviso.isEmpty());
    // With setting 1 the date comes before the number, the reverse of setting 0. Line and type
    // have no label and are therefore not presented to the user, while date and number are shown
    // as constants.
    EXPECT_EQ(regole(r), (QStringList{"DATADOCUMENTO|Data|Costante=26/12/2026", "NDOCUMENTO|Numero|Costante=12",
                                      "LINEA|-|CostantInvisibile=L1", "TIPODOCUMENTO|-|CostantInvisibile=OC"}));
    EXPECT_EQ(r.GeneratoreI(), QStringLiteral("IDORDCCOUNTER"));
    EXPECT_EQ(chiamate, 1);
}

TEST(RichiestaIncolla, CustomerOrderFromInvoiceTakesTheChosenTypeElseTheRowsElseNothing)
{
    // The document type is the fourth rule, at index 3; a rule added before it in the builder
    // would shift this index.
    auto tipo = [](const TXMLIncollaType& r) {
        TXMLIncollaType c = r;
        return c.CampiPersI().Get(3).RiportoI();
    };
    TXMLIncollaType r = RichiestaOrdineDaFattura(QStringLiteral("5"), QStringLiteral("L1"), QString(), QString());
    // With neither a chosen type nor a row to take it from, the rule is still written, with
    // nothing after the equals sign.
    EXPECT_EQ(tipo(r), QStringLiteral("Costante="));
    EXPECT_EQ(tipo(RichiestaOrdineDaFattura(QStringLiteral("5"), QString(), QString(), QStringLiteral("OR"))),
              QStringLiteral("Costante=OR"));
    // Both types are given here: the chosen OC wins over the OR of the current row.
    EXPECT_EQ(tipo(RichiestaOrdineDaFattura(QStringLiteral("5"), QString(), QStringLiteral("OC"), QStringLiteral("OR"))),
              QStringLiteral("Costante=OC"));
    TXMLCampiPersIType p = r.CampiPersI();
    // The date travels as the rule DataDiOggi and not as a constant holding a date, unlike a
    // document paste with setting 1.
    EXPECT_EQ(p.Get(0).RiportoI(), QStringLiteral("DataDiOggi"));
    EXPECT_EQ(p.Get(1).RiportoI(), QStringLiteral("Costante=5"));
    EXPECT_EQ(p.Get(2).EtichettaI(), QStringLiteral("Linea"));
    EXPECT_EQ(p.Get(2).RiportoI(), QStringLiteral("Costante=L1"));
    EXPECT_EQ(p.Get(3).EtichettaI(), QStringLiteral("Tipo doc."));
}

// ---------------------------------------------------------------- the library

namespace {

// Gives each test a fresh installation with the parameter schema, one user and a known text on the
// clipboard. No library is installed until the test calls installa(), so a test that skips the
// call runs without Azinel.
class Libreria : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        DichiaraSchemaParametri(s);
        inst.applyCompanySchema(s);
        utente = inst.addUser(QStringLiteral("mario"));
        // A known text that is no copy document: a test can see whether a call touched the
        // clipboard, and a paste finds nothing to use.
        plat::setClipboardText(QStringLiteral("prima"));
    }

    // The module's stand-in library, or the one whose functions raise.
    void installa(bool guasta)
    {
        if (guasta) {
            // The ASSERT macros need a function that returns void, and a failure ends this helper,
            // not the test that called it.
            ASSERT_TRUE(inst.copyTestLibrary(QStringLiteral("Azinel.so")));
            return;
        }
        // WARF_BIN_DIR must name the folder that holds the built library. The program folder is
        // joined without a separator, and QFile::copy does not overwrite, so a second install in
        // the same test would fail.
        const QString origine = qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/Azinel.so");
        ASSERT_TRUE(QFile::copy(origine, inst.programFolder() + QStringLiteral("Azinel.so"))) << origine.toStdString();
    }

    void sql(const QString& s) { inst.companyExec(s); }

    testing_support::TestInstallation inst;
    int utente = 0;
};

} // namespace

TEST_F(Libreria, AMissingLibraryDoesNothingSilentlyAndADocumentPasteStillReloads)
{
    plat::ScriptedMessages msgs;
    EXPECT_EQ(EseguiCopia(utente, TRecordCopia::Articolo, QStringLiteral("1")), TEsitoAzinel::Saltato);
    EXPECT_EQ(EseguiIncolla(utente, RichiestaIncollaArticolo()), TEsitoAzinel::Saltato);
    EXPECT_EQ(plat::clipboardText(), QStringLiteral("prima"));
    TTabXForm* ctx = *inst.openContext(utente);
    int ricariche = 0;
    // The number function may be null because setting 0 never asks for it. The reload is expected
    // even though the call was skipped.
    IncollaDocumento(ctx, TRecordCopia::DDT, QString(), QString(), nullptr, [&] { ++ricariche; });
    EXPECT_EQ(ricariche, 1);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();

    // Setting 1 without a line: told, nothing sent, nothing reloaded.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                       "'TipoDuplicazioneDoc', '1')"));
    // The null number function is still not reached: the setting is now 1, but the missing line
    // stops the paste before a number is asked. The count stays at 1, so the reload is skipped
    // too.
    IncollaDocumento(*inst.openContext(utente), TRecordCopia::DDT, QString(), QStringLiteral("DDT"), nullptr,
                     [&] { ++ricariche; });
    EXPECT_EQ(ricariche, 1);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("È necessario indicare la linea")});

    // The order from an invoice tells a missing library.
    msgs.clear();
    // Unlike the silent skips above, this command reports the missing library, and it leaves the
    // list as it is.
    IncollaOrdineDaFattura(utente, QStringLiteral("1"), QString(), QString(), QString(), [&] { ++ricariche; });
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Non trovata \"Azinel.dll\": impossibile procedere con l'operazione")});
    EXPECT_EQ(ricariche, 1);
}

TEST_F(Libreria, AFailingLibraryIsToldAndTheListsStillReload)
{
    installa(true);
    plat::ScriptedMessages msgs;
    const QString errore = QStringLiteral("Errore nell'accesso alla DLL Azinel");
    EXPECT_EQ(EseguiCopia(utente, TRecordCopia::Fattura, QStringLiteral("1")), TEsitoAzinel::Errore);
    EXPECT_EQ(EseguiIncolla(utente, RichiestaIncollaArticolo()), TEsitoAzinel::Errore);
    int ricariche = 0;
    // The call fails and shows its message, yet the reload runs: a document paste reloads whatever
    // the call did.
    IncollaDocumento(*inst.openContext(utente), TRecordCopia::OrdF, QString(), QString(), nullptr, [&] { ++ricariche; });
    EXPECT_EQ(ricariche, 1);
    // One message for each of the three failed calls, so none is silent and none is told twice.
    EXPECT_EQ(msgs.texts(), (QStringList{errore, errore, errore}));
    EXPECT_EQ(msgs.shown().front().type, plat::MsgType::Error);

    // The order from an invoice: the failure with its text, no reload.
    msgs.clear();
    // This command has its own message, with the text of the failure on a second line. The count
    // stays at 1 because only a successful call reloads the list.
    IncollaOrdineDaFattura(utente, QStringLiteral("1"), QString(), QString(), QString(), [&] { ++ricariche; });
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore interno durante l'operazione di incolla:\nordine non riuscito")});
    EXPECT_EQ(ricariche, 1);
}

TEST_F(Libreria, TheModuleLibraryMakesAnOrderOnlyOfACopiedInvoice)
{
    installa(false);
    plat::ScriptedMessages msgs;
    int ricariche = 0;
    // The clipboard holds the "prima" of SetUp, so there is no invoice to work from. The library
    // answers with a message instead of failing, which counts as a successful call, and the list
    // is reloaded.
    IncollaOrdineDaFattura(utente, QStringLiteral("1"), QString(), QString(), QString(), [&] { ++ricariche; });
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Il ritaglio non contiene la copia di una fattura: copiare prima "
                                                       "la fattura da cui creare l'ordine.")});
    EXPECT_EQ(ricariche, 1);
}

TEST_F(Libreria, ArticleCopyDatesTheCopyTodayAndKeepsAccentsAndAClipboardWithoutACopyIsAnError)
{
    installa(false);
    // The article request names ANAMAG, DISTINT and DISTLAV, so all three tables are created here,
    // the last two without rows. ANAMAG2 is not needed because `pagina2` stays false.
    sql(QStringLiteral("CREATE TABLE ANAMAG (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(30), ESTENSIONE VARCHAR(3), "
                       "DESCRIZIONE VARCHAR(50), PREZZO NUMERIC(15,2), DATACREAZIONE DATE, DATAULTIMAMODIFICA DATE)"));
    sql(QStringLiteral("CREATE TABLE DISTINT (CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), NRIGA SMALLINT)"));
    sql(QStringLiteral("CREATE TABLE DISTLAV (ID INTEGER, CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3))"));
    // Both dates lie years back, so today's date in the copy can come only from the step that
    // dates it. The accents check that the text survives the library and the clipboard.
    sql(QString::fromUtf8("INSERT INTO ANAMAG VALUES (1, 'A1', NULL, 'Perù città ´50´', 12.5, '2020-01-02', '2021-03-04')"));
    plat::ScriptedMessages msgs;
    EXPECT_EQ(EseguiCopia(utente, TRecordCopia::Articolo, QStringLiteral("1")), TEsitoAzinel::Eseguito);
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    TXMLCopiaType c = GetCopia(plat::clipboardText());
    ASSERT_FALSE(c.IsNull()) << plat::clipboardText().toStdString();
    // Keyed by column name, so the checks below do not depend on the order of the columns in the
    // copy.
    std::map<QString, QString> valori;
    TXMLCampiMasterType m = c.CampiMaster();
    for (int i = 0; i < m.Count(); ++i) valori[m.Get(i).Nome()] = m.Get(i).Valore();
    const QString oggi = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(valori["DATACREAZIONE"], oggi);
    EXPECT_EQ(valori["DATAULTIMAMODIFICA"], oggi);
    EXPECT_EQ(valori["DESCRIZIONE"], QString::fromUtf8("Perù città ´50´"));
    // The column has two decimals, but the copy carries 12.5 and not 12.50.
    EXPECT_EQ(valori["PREZZO"], QStringLiteral("12.5"));

    // A key that names no row leaves the clipboard's text, which is no copy.
    plat::setClipboardText(QStringLiteral("testo qualsiasi"));
    // No row has ID 99, so the call fails with a single message. The dating step finds no copy
    // document either, and the text set above must still be there.
    EXPECT_EQ(EseguiCopia(utente, TRecordCopia::Articolo, QStringLiteral("99")), TEsitoAzinel::Errore);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore nell'accesso alla DLL Azinel")});
    EXPECT_EQ(plat::clipboardText(), QStringLiteral("testo qualsiasi"));
}
