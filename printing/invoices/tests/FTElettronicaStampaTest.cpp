// The electronic invoice from the invoice print window: the options and
// the state label, the checks before a generation (each a warning that
// writes nothing and lets the print go on), and when the print actions run
// the step.
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "einvoicing/tests/ConformitaFTE.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/dialogs/Segnalazioni.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/tests/StampaFattureProva.h"
#include "testing/core/TempDir.h"
#include "testing/servers/ServerHttp.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

// Tests here share one course: write settings as rows, make an invoice, open the print window with
// dialogo, run GestisciFTElettronica or click a button, then compare three things: the messages in
// messaggi, the print requests in richieste and the invoice's columns read back from FATTURE.
// Settings and invoice come before dialogo, since what the window shows on opening depends on
// them. Printing is replaced by a recorder, so a print that went on shows as one entry in
// richieste.
class FTElettronicaStampaTest : public testing_support::StampaFattureProva {
protected:
    // The base set-up runs first because the lines after it use what it provides, the archive
    // behind sql and the installation in inst. conAziendaFTE is read here, so it must hold its
    // value before SetUp starts; a test body would set it too late.
    void SetUp() override
    {
        StampaFattureProva::SetUp();
        if (conAziendaFTE) aziendaFTE();
        plat::setProgramFolder(inst.programFolder());
        // The hook is shared by the whole program, so its value is kept before being replaced.
        // TearDown puts it back: the lambda captures this fixture, which is gone once the test
        // ends.
        precedente_ = InvioStampaSostituibile();
        InvioStampaSostituibile() = [this](int, const QString& testo) {
            // The request's text is kept and a default result returned at once, so tests count
            // prints by the size of the list.
            richieste << testo;
            return TEsitoKwel{};
        };
        // The starting document type code for FTV, TD01, an ordinary invoice. Tests that need
        // another code change this same row, so the change reaches invoices made later in the test
        // too.
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'TD01' WHERE TIPODOCUMENTO = 'FTV'"));
    }
    void TearDown() override
    {
        // The hook goes back before the base is torn down, so nothing run there can reach the
        // lambda and the list it fills.
        InvioStampaSostituibile() = precedente_;
        plat::setProgramFolder(QString());
        StampaFattureProva::TearDown();
    }
    // A company setting, or the test user's, set anew (empty: none).
    void imposta(const QString& nome, const QString& testo, bool perUtente = false)
    {
        // The old row is deleted first, so setting a value twice leaves one row and an empty text
        // leaves none, which is how a test says "not configured". A company setting has a NULL
        // user and needs IS NULL, as a comparison with "= NULL" matches no row in SQL.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE %2")
                .arg(nome, perUtente ? QStringLiteral("= %1").arg(utente) : QStringLiteral("IS NULL")));
        if (!testo.isEmpty()) impostazione(nome, testo, perUtente ? utente : 0);
    }
    // Settings that let a plain invoice through every check, the user
    // enabled and the box remembered ticked.
    void impostazioniValide()
    {
        // Settings are cleared before the valid ones are written because loops call this between
        // cases: what one case configured must not reach the next. A setting outside these two
        // lists, such as FTE_Piattaforma, keeps its value, so a test that uses one sets it again
        // itself.
        for (const char* n : {"FTE_Percorso", "FTE_CFCedente", "FTE_PICedente", "FTE_CodArtSpeseBancarie", "FTE_EstArtSpeseBancarie",
                              "FTE_CodArtSpeseTrasporto", "FTE_EstArtSpeseTrasporto", "FTE_CodArtSpeseImballo",
                              "FTE_EstArtSpeseImballo", "FTE_ScontiInFattura", "FTE_DicituraArt15Add", "FTE_DicituraArt15Det",
                              "FTE_CodIVABollo", "FTE_DataInizio", "FTE_ValidaTotScad"})
            imposta(QLatin1String(n), QString());
        // These are stored per user, hence the last argument: without it the company's rows would
        // be deleted and the user's left. With the sending switches gone, a run generates the file
        // and stops there.
        for (const char* n : {"FTE_AbilitaInvioRicezione", "FTE_AbilitaSoloInvio", "FTE_NomeUtente", "FTE_Password"})
            imposta(QLatin1String(n), QString(), true);
        // The export path is the test's own temporary folder, which exists, so both path checks
        // pass: the one for an empty setting and the one for a folder not found.
        imposta(QStringLiteral("FTE_Percorso"), cartella.path());
        imposta(QStringLiteral("FTE_CFCedente"), QStringLiteral("01234567890"));
        imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QStringLiteral("1"), true);
        imposta(QStringLiteral("GeneraFTElettronica"), QStringLiteral("1"), true);
    }
    // A sales invoice with lines numbered from 1, each of article ART1 and worth 10. With righe =
    // 2 the descriptions are "Riga 1" and "Riga 2", which later tests look for in the file.
    qint64 fattura(int righe = 1)
    {
        const qint64 id = testataFattura(false);
        for (int k = 1; k <= righe; ++k) rigaFattura(false, id, k, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(k), 1, 10);
        return id;
    }
    // The electronic columns of the invoice, to see that nothing changed.
    QString colonneFTE(qint64 id)
    {
        // Joined into one string so that a single comparison covers all five columns: progressive,
        // state, generating operator, run count, sending operator. COALESCE is needed because
        // joining a NULL in SQL makes the whole result NULL. An invoice generated once by user 5
        // under progressive 77 and not sent reads "77|XML_GENERATO|5|1|-1".
        return val(QStringLiteral("SELECT COALESCE(PROGRESSIVOFTELETTRONICA, -1) || '|' || COALESCE(STATUSGENINVFTELETTRONICA, "
                                  "'null') || '|' || COALESCE(OPFATTURAELETTRONICA, -1) || '|' || "
                                  "COALESCE(LIVELLORIPETIZIONEEXPXML, -1) || '|' || COALESCE(OPTRASMFTELETTRONICA, -1) "
                                  "FROM FATTURE WHERE ID = %1")
                       .arg(id));
    }
    QString visibili(const TStFattureForm& d)
    {
        // isHidden tells whether the control itself was hidden. isVisible would also be false for
        // a control whose window is not on screen, so it could not serve here. The names are added
        // in a fixed order, which the expected strings must follow, as in
        // "genera,rigenera,fittizia,etichetta".
        QStringList l;
        if (!d.CheckGeneraFTElettronica->isHidden()) l << QStringLiteral("genera");
        if (!d.CheckRigeneraFTElettronica->isHidden()) l << QStringLiteral("rigenera");
        if (!d.CheckGeneraFTElettronicaFittizia->isHidden()) l << QStringLiteral("fittizia");
        if (!d.LabelInfoFTElettronica->isHidden()) l << QStringLiteral("etichetta");
        return l.join(QLatin1Char(','));
    }

    // The root of the export folders. An invoice of July 2024 has its file in the subfolder
    // 2024/07.
    TempFolder cartella;
    // One text for each print request, in order. Tests that check a single action empty it just
    // before that action.
    QStringList richieste;
    // The company and the customer with what a file needs.
    bool conAziendaFTE = false;

private:
    // The print hook found by SetUp, held until TearDown restores it.
    TInvioStampa precedente_;
};

// ---------------------------------------------------------------- options

TEST_F(FTElettronicaStampaTest, TheStateTableWithTextAndColour)
{
    impostazioniValide();
    // The table shows three groups. With no state there is nothing to regenerate, so the
    // regeneration box is missing. The listed states bring the box and a coloured text. A state
    // the window does not know, IN_LAVORAZIONE, gives neither the label nor the regeneration box,
    // but leaves the other two boxes.
    struct Caso {
        const char* stato; // null: NULL
        const char* testo;
        const char* colore;
        const char* visibili;
    } casi[] = {
        {nullptr, "Fattura elettronica da generare", "blue", "genera,fittizia,etichetta"},
        {"XML_GENERATO", "Fattura elettronica generata", "green", "genera,rigenera,fittizia,etichetta"},
        {"XML_ERRORE_GEN", "Fattura elettronica non generata a causa di un errore", "red", "genera,rigenera,fittizia,etichetta"},
        {"FT_INVIATA", "Fattura elettronica inviata", "green", "genera,rigenera,fittizia,etichetta"},
        {"FT_ERRORE_INVIO", "Fattura elettronica non inviata a causa di un errore", "red", "genera,rigenera,fittizia,etichetta"},
        {"FT_CONSEGNATA", "Fattura elettronica consegnata", "green", "genera,rigenera,fittizia,etichetta"},
        {"FT_SCARTATA", "Fattura elettronica scartata", "red", "genera,rigenera,fittizia,etichetta"},
        {"FT_MANCATA_CONSEGNA", "Fattura elettronica non consegnata", "red", "genera,rigenera,fittizia,etichetta"},
        {"IN_LAVORAZIONE", "", nullptr, "genera,fittizia"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.stato ? c.stato : "NULL");
        const qint64 id = fattura();
        // The state is written before the window is opened, as the controls are checked straight
        // after opening. For the null case the column is left as the new invoice has it.
        if (c.stato) sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = '%1' WHERE ID = %2").arg(QLatin1String(c.stato)).arg(id));
        TStFattureForm& d = dialogo(id);
        EXPECT_EQ(visibili(d), QLatin1String(c.visibili));
        EXPECT_EQ(d.LabelInfoFTElettronica->text(), QString::fromUtf8(c.testo));
        // The colour is compared just for cases that name one; the unknown state hides its label,
        // so its style does not matter.
        if (c.colore) EXPECT_EQ(d.LabelInfoFTElettronica->styleSheet(), QStringLiteral("color: ") + QLatin1String(c.colore));
        // Ticked because impostazioniValide stored "1" as the user's remembered choice; the
        // invoice's state does not change that.
        EXPECT_TRUE(d.CheckGeneraFTElettronica->isChecked());
    }
    // A user not enabled sees the state only, with no regeneration box.
    imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QStringLiteral("0"), true);
    // The state is one that gives an enabled user the regeneration box, so its absence here comes
    // from the user's setting and not from the invoice.
    const qint64 id = fattura();
    sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'FT_INVIATA' WHERE ID = %1").arg(id));
    EXPECT_EQ(visibili(dialogo(id)), QStringLiteral("etichetta"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // A read-only profile, enabled, sees the state too and writes nothing.
    imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QStringLiteral("1"), true);
    // 150 is the read-only profile of this test and 100 the one restored below. The profile is
    // changed before the window is opened, and through userExec because the users are not reached
    // through sql here.
    inst.userExec(QStringLiteral("UPDATE UTENTI SET PROFILOSICUREZZA = 150 WHERE CODICE = %1").arg(utente));
    const qint64 nuova = fattura();
    const QString prima = colonneFTE(nuova);
    TStFattureForm& d = dialogo(nuova);
    EXPECT_EQ(visibili(d), QStringLiteral("etichetta"));
    EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica da generare"));
    // Called directly, past the hidden boxes: the step itself has to refuse a read-only user, not
    // just the window hide its options. The unchanged columns show that not even a progressive was
    // taken.
    d.GestisciFTElettronica();
    EXPECT_EQ(colonneFTE(nuova), prima);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    inst.userExec(QStringLiteral("UPDATE UTENTI SET PROFILOSICUREZZA = 100 WHERE CODICE = %1").arg(utente));
    // The same invoice shows its boxes again once the profile is back, so it was the profile that
    // hid them.
    EXPECT_EQ(visibili(dialogo(nuova)), QStringLiteral("genera,fittizia,etichetta"));
}

TEST_F(FTElettronicaStampaTest, StartDateAndPurchaseInvoices)
{
    impostazioniValide();
    // The invoice is of the 1st of July 2024.
    struct Caso {
        // The start date is inclusive. Against an invoice of 1 July 2024, a start of 01/07/2024
        // shows the options and 02/07/2024 hides them. The date is read as day/month/year or as
        // year-month-day. A text that is no date, such as 31/02/2024 or "domani", counts as no
        // start date at all, so the options stay.
        const char* inizio;
        bool opzioni;
    } casi[] = {{"02/07/2024", false}, {"01/07/2024", true}, {"30/06/2024", true}, {"2024-07-02", false},
                {"31/02/2024", true},  {"domani", true},     {"", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inizio);
        imposta(QStringLiteral("FTE_DataInizio"), QLatin1String(c.inizio));
        TStFattureForm& d = dialogo(fattura());
        EXPECT_EQ(visibili(d), c.opzioni ? QStringLiteral("genera,fittizia,etichetta") : QString());
        // The two sides must differ: with the options shown the label has a text, and with them
        // hidden it is empty, not merely out of sight.
        EXPECT_TRUE(d.LabelInfoFTElettronica->text().isEmpty() != c.opzioni);
    }
    // A purchase invoice never shows them.
    imposta(QStringLiteral("FTE_DataInizio"), QString());
    // The start date has just been removed, so the empty result below can come only from the
    // invoice being a purchase.
    const qint64 acquisto = testataFattura(true);
    rigaFattura(true, acquisto, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
    EXPECT_EQ(visibili(dialogo(acquisto, 8, true)), QString());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// ---------------------------------------------------------------- checks

TEST_F(FTElettronicaStampaTest, ChecksInOrderWarnAndWriteNothing)
{
    // The article exists with extension E1 alone. That serves two cases below: SPIMB with an empty
    // extension is reported as not coded, SPIMB with E1 passes.
    articolo(QStringLiteral("SPIMB"), QStringLiteral("E1"));
    const QString cedente = QStringLiteral("Attenzione: con il tipo documento %1 è obbligatorio specificare un cedente/prestatore "
                                           "differente");
    const QString negativo = QStringLiteral("Attenzione: XML sul portale contrassegnato da esito negativo.");
    // Kept apart, with its leading space, because it is joined to the portal's message when
    // sending is on. The rejected case with sending expects both texts, the undelivered case
    // without sending just the first.
    const QString rigenera =
        QStringLiteral(" Per procedere alla rigenerazione ed all'invio è necessario selezionare \"Rigenera ft. elett.\".");
    struct Caso {
        const char* nome;
        // Called with the new invoice's id after the valid settings are restored and before the
        // window opens. It may change settings, the invoice or the document type.
        std::function<void(qint64)> prepara;
        QString messaggio; // empty: through every check to the file
        bool rigenera = false;
    };
    // It returns a function and changes nothing yet, so it can stand in the table as a case's own
    // preparation, or be called at once as testata(...)(id) inside a longer one. The text is
    // captured by value because the returned function outlives the call that made it.
    auto testata = [this](const QString& assegnazioni) {
        return [this, assegnazioni](qint64 id) { sql(QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = %2").arg(assegnazioni).arg(id)); };
    };
    // Everything automatic sending needs. A case that tests a missing piece calls this first and
    // then removes that piece; the other way round, this would put it back.
    auto invio = [this] {
        imposta(QStringLiteral("FTE_AbilitaSoloInvio"), QStringLiteral("1"), true);
        imposta(QStringLiteral("FTE_NomeUtente"), QStringLiteral("ditta"), true);
        imposta(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), true);
        imposta(QStringLiteral("FTE_PICedente"), QStringLiteral("01234567890"));
    };
    // A null pointer writes NULL, the type without a code; otherwise the code is put in quotes.
    // The row is shared by all FTV invoices, which is why the loop sets TD01 again for each case.
    auto tipo = [this](const char* td) {
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = %1 WHERE TIPODOCUMENTO = 'FTV'")
                .arg(td ? QStringLiteral("'%1'").arg(QLatin1String(td)) : QStringLiteral("NULL")));
    };
    // Each case starts from a valid invoice and disturbs what one check looks at, so the text it
    // expects shows which check stopped the step. An empty text marks a case that must get through
    // all of them, which guards against a check that is too strict.
    const Caso casi[] = {
        {"tutto in regola", [](qint64) {}, QString()},
        {"percorso vuoto", [this](qint64) { imposta(QStringLiteral("FTE_Percorso"), QString()); },
         QStringLiteral("Attenzione: il percorso per l'export delle fatture elettroniche non è configurato")},
        {"percorso mancante", [this](qint64) { imposta(QStringLiteral("FTE_Percorso"), cartella.path() + QStringLiteral("/manca")); },
         QStringLiteral("Attenzione: il percorso configurato per l'export delle fatture elettroniche non è stato trovato")},
        {"codice fiscale", [this](qint64) { imposta(QStringLiteral("FTE_CFCedente"), QString()); },
         QStringLiteral("Attenzione: il codice fiscale della ditta (cedente) non è configurato")},
        {"invio senza credenziali",
         [&](qint64) {
             invio();
             imposta(QStringLiteral("FTE_Password"), QString(), true);
         },
         QStringLiteral("Attenzione: per l'invio automatico è necessario parametrizzare anche le credenziali di accesso al portale")},
        {"invio senza partita IVA",
         [&](qint64) {
             invio();
             imposta(QStringLiteral("FTE_PICedente"), QString());
         },
         QStringLiteral("Attenzione: per l'invio automatico è necessario parametrizzare anche la partita IVA della ditta (cedente)")},
        {"invio completo", [&](qint64) { invio(); }, QString()},
        {"spese bancarie senza codice", testata(QStringLiteral("SPESEBANCARIE = 2")),
         QStringLiteral("Attenzione: nella fattura compaiono delle spese bancarie ma non è stato configurato il relativo codice "
                        "articolo da riversare nella fattura elettronica")},
        {"spese trasporto non codificate",
         [&](qint64 id) {
             // The code is configured but its extension is not, and an article is looked up by
             // both: the message quotes the empty extension.
             imposta(QStringLiteral("FTE_CodArtSpeseTrasporto"), QStringLiteral("SPIMB"));
             testata(QStringLiteral("SPESETRASPORTO = 5"))(id);
         },
         QStringLiteral("Attenzione: nella fattura compaiono delle spese trasporto ma il relativo codice articolo da riversare "
                        "nella fattura elettronica (cod. \"SPIMB\", est. \"\") non è codificato")},
        {"spese imballo codificate",
         [&](qint64 id) {
             imposta(QStringLiteral("FTE_CodArtSpeseImballo"), QStringLiteral("SPIMB"));
             imposta(QStringLiteral("FTE_EstArtSpeseImballo"), QStringLiteral("E1"));
             testata(QStringLiteral("SPESEIMBALLO = 5"))(id);
         },
         QString()},
        {"sconto in testata", testata(QStringLiteral("PERCSCONTO = 10")),
         QStringLiteral("Attenzione: nella fattura è stata indicata una % sconto in testata ma non è stato configurata la frase da "
                        "riversare nella fattura elettronica")},
        {"bollo + senza codice IVA",
         [&](qint64 id) {
             // The wording is given and the VAT code is not; the next case does the reverse on the
             // other stamp amount. Together they show that either one missing is enough to stop
             // the step.
             imposta(QStringLiteral("FTE_DicituraArt15Add"), QStringLiteral("Bollo"));
             testata(QStringLiteral("ARTICOLO15A = 2"))(id);
         },
         QStringLiteral("Attenzione: nella fattura è stata indicato un importo bollo (Art. 15 +) ma non è stato configurata la frase "
                        "da riversare nella fattura elettronica e/o il codice IVA relativo")},
        {"bollo - senza frase",
         [&](qint64 id) {
             imposta(QStringLiteral("FTE_CodIVABollo"), QStringLiteral("15"));
             testata(QStringLiteral("ARTICOLO15B = 2"))(id);
         },
         QStringLiteral("Attenzione: nella fattura è stata indicato un importo bollo (Art. 15 -) ma non è stato configurata la frase "
                        "da riversare nella fattura elettronica e/o il codice IVA relativo")},
        {"tipo sconosciuto", [&](qint64) { tipo(nullptr); },
         QStringLiteral("Attenzione: il tipo documento della fattura non è stato riconosciuto")},
        {"TD16 con tag e cedente",
         [&](qint64 id) {
             // The tag says that the issuer is also the supplier, while the other column names a
             // different supplier, so the two contradict each other. The "x" before the tag shows
             // that it is found inside the notes and not just at their start.
             tipo("TD16");
             testata(QStringLiteral("NOTE = 'x<TD16EMITTENTE_COME_CEDENTE>', CEDENTE_PREST_DIVERSO = '2000'"))(id);
         },
         QStringLiteral("Attenzione: tag nelle note non congruo con la presenza del cedente/prestatore differente")},
        {"TD16 con tag, risposta No",
         [&](qint64 id) {
             // The tag alone leads to a question rather than a warning. A No ends the step like a
             // failed check: the question is the one message and no column changes.
             tipo("TD16");
             testata(QStringLiteral("NOTE = '<TD16EMITTENTE_COME_CEDENTE>'"))(id);
             messaggi.answer(plat::mrNo);
         },
         QStringLiteral("Attenzione: riscontrato tag emittente come cedente.\nProcedo con questo standard anomalo?")},
        {"TD16 senza cedente", [&](qint64) { tipo("TD16"); }, cedente.arg(QStringLiteral("TD16"))},
        {"TD18 senza cedente", [&](qint64) { tipo("TD18"); }, cedente.arg(QStringLiteral("TD18"))},
        {"TD22 senza tipo", [&](qint64) { tipo("TD22"); },
         QStringLiteral("Attenzione: le fatture di tipo TD22 ESTRAZIONE BENI DA DEP IVA vogliono che sia specificato il TIPO "
                        "REGOLARIZZAZIONE IMPOSTA A DEBITO.")},
        {"TD22 con tipo",
         [&](qint64 id) {
             tipo("TD22");
             testata(QStringLiteral("TIPOREGIMPOSTAADEBITOTD22 = 'TD22A'"))(id);
         },
         QString()},
        {"senza righe", [this](qint64 id) { sql(QStringLiteral("DELETE FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)); },
         QStringLiteral("Attenzione: la fattura non contiene testo")},
        {"riga con prezzo senza descrizione",
         [this](qint64 id) { sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = '  ' WHERE CODICEFATTURA = %1").arg(id)); },
         QStringLiteral("Attenzione: la fattura contiene delle righe con prezzo ma senza descrizione")},
        {"riga con prezzo e descrizione nulla",
         [this](qint64 id) { sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = NULL WHERE CODICEFATTURA = %1 AND NRIGA = 2").arg(id)); },
         QStringLiteral("Attenzione: la fattura contiene delle righe con prezzo ma senza descrizione")},
        {"riga senza descrizione a prezzo zero, riga con la descrizione dopo spazi",
         [this](qint64 id) {
             sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = IIF(NRIGA = 1, ' ', '  x'), PREZZOUNITARIO = IIF(NRIGA = 1, 0, "
                                "PREZZOUNITARIO) WHERE CODICEFATTURA = %1")
                     .arg(id));
         },
         QString()},
        {"riga senza descrizione né prezzo",
         [this](qint64 id) {
             // A NULL price is treated like a price of zero: the line without a description is
             // accepted.
             sql(QStringLiteral("UPDATE RIGHE SET DESCRIZIONE = NULL, PREZZOUNITARIO = NULL WHERE CODICEFATTURA = %1 AND NRIGA = 1")
                     .arg(id));
         },
         QString()},
        {"errore di generazione", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'XML_ERRORE_GEN'")),
         QStringLiteral("Attenzione: l'ultima generazione XML si è conclusa con esito negativo. Per procedere alla rigenerazione è "
                        "necessario selezionare \"Rigenera ft. elett.\".")},
        {"errore di generazione, rigenera", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'XML_ERRORE_GEN'")), QString(), true},
        {"errore di invio", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_ERRORE_INVIO'")),
         QStringLiteral("Attenzione: l'ultimo invio XML si è concluso con esito negativo.")},
        {"scartata con invio",
         [&](qint64 id) {
             // With sending on, the message for a rejected invoice also says how to regenerate and
             // send it again.
             invio();
             testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_SCARTATA'"))(id);
         },
         negativo + rigenera},
        {"mancata consegna", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_MANCATA_CONSEGNA'")), negativo},
        {"scartata, rigenera", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_SCARTATA'")), QString(), true},
        {"scadenze che non tornano",
         [&](qint64 id) {
             // The total is set to 20 so that it no longer agrees with the instalments, and the
             // setting turns their check on.
             imposta(QStringLiteral("FTE_ValidaTotScad"), QStringLiteral("2"));
             testata(QStringLiteral("TOTALEDOCUMENTO = 20"))(id);
         },
         // The notice window, with its caption.
         QStringLiteral("Segnalazione: ANOMALIA SU SCADENZE PAGAMENTI:\nSISTEMARE LE SCADENZE O DISABILITARE I CONTROLLI IN "
                        "IMPOSTAZIONI.")},
    };
    QStringList notizie;
    // One notice comes in a window of its own and not through messaggi, so it is collected here
    // with its caption. The driver closes any modal window it is given with OK, so that the loop
    // can go on.
    plat::ModalDriver finestre([&](plat::Form& f) {
        if (auto* n = dynamic_cast<TErroreSireloForm*>(&f)) notizie << f.caption() + QStringLiteral(": ") + n->LabelAvviso->text();
        f.setModalResult(plat::mrOk);
    });
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        notizie.clear();
        impostazioniValide();
        // The reset comes after the settings and before the preparation, so that a case which
        // changes the document type has the last word.
        tipo("TD01");
        const qint64 id = fattura(2);
        c.prepara(id);
        // Read after the preparation, which may itself write the state column: the comparison is
        // about what the step changes and nothing else.
        const QString prima = colonneFTE(id);
        TStFattureForm& d = dialogo(id);
        // Emptied once the window is open, so the messages compared below are those of the step
        // alone.
        messaggi.clear();
        // Ticked on the open window, just before the step. In the error and rejected cases it
        // turns a stop into a regeneration, as the pairs with and without it show.
        if (c.rigenera) d.CheckRigeneraFTElettronica->setChecked(true);
        d.GestisciFTElettronica();
        if (c.messaggio.isEmpty()) {
            // Through every check to the composition, which the fixture's
            // company data refuse.
            ASSERT_EQ(messaggi.texts().size(), 1);
            EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Export fattura elettronica non consentito:")));
            // The refusal is recorded on the invoice, so a changed string is a second sign that
            // the checks were passed.
            EXPECT_NE(colonneFTE(id), prima);
        } else {
            // The two lists are joined, so the case fails if the warning is missing, comes twice
            // or is followed by another, in whichever of the two ways it is shown.
            EXPECT_EQ(messaggi.texts() + notizie, QStringList{c.messaggio});
            EXPECT_EQ(colonneFTE(id), prima);
        }
    }
}

// ---------------------------------------------------------------- the actions

TEST_F(FTElettronicaStampaTest, TheActionsRunTheStepAfterTheFillAndGoOn)
{
    impostazioniValide();
    // The missing tax code makes the step stop at a known warning. That warning serves as a
    // marker: where it appears the step has run, and where it does not the step was skipped.
    imposta(QStringLiteral("FTE_CFCedente"), QString());
    const QString avviso = QStringLiteral("Attenzione: il codice fiscale della ditta (cedente) non è configurato");
    const qint64 id = fattura();
    // Every action but the editing one runs it, and still prints.
    const TempFolder temporanei;
    // SetV changes a value that is already there and answers false when it cannot; then the value
    // is inserted instead.
    if (!modulo()->Contesto()->SetV(QStringLiteral("TempDir"), temporanei.path()))
        modulo()->Contesto()->Inserisci(QStringLiteral("QRV"), QStringLiteral("TempDir"), QString(), temporanei.path(), QString(),
                                        QString(), QString(), QString(), QString());
    // The mail and PDF actions run with account, server and file names filled in, so the expected
    // lists hold just the step's warning and the one message of the PDF export.
    for (const auto& [k, v] : {std::pair{"DescrAccountSegnala", "Ufficio"}, std::pair{"NomeAccountSegnala", "utente"},
                               std::pair{"PasswordSegnala", "Segreta!9"}, std::pair{"SmtpSegnala", "127.0.0.1"},
                               std::pair{"NomeFilePDFFT", "Ft.pdf"}, std::pair{"ExportPDFNomePDF", "Export.pdf"}})
        imposta(QString::fromLatin1(k), QString::fromLatin1(v));
    imposta(QStringLiteral("ExportPDFPercorsoPDF"), temporanei.path());
    struct Caso {
        const char* nome;
        // A function and not a pointer to the button, because each case opens its own window and
        // the button is known only then.
        std::function<QPushButton*(TStFattureForm&)> pulsante;
        bool passo;
        QString dopo; // the action's own message after the step's (none: empty)
    } casi[] = {{"anteprima", [](TStFattureForm& d) { return d.ButtonAnteprima; }, true},
                {"stampa", [](TStFattureForm& d) { return d.ButtonStampa; }, true},
                {"stampa multiopzione", [](TStFattureForm& d) { return d.ButtonStampaMultiOpz; }, true},
                {"mail con PDF", [](TStFattureForm& d) { return d.ButtonMailConPdf; }, true},
                {"mail con XLS", [](TStFattureForm& d) { return d.ButtonMailConXls; }, true},
                // The stand-in of the report library writes no file.
                {"export PDF", [](TStFattureForm& d) { return d.ButtonExportPDF; }, true,
                 QStringLiteral("Attenzione: il file PDF non è stato generato")},
                {"edita", [](TStFattureForm& d) { return d.ButtonEdita; }, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        richieste.clear();
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        c.pulsante(d)->click();
        // The order matters: the step's warning comes before the action's own message, so the step
        // must run before the action reaches its end. The PDF export expects both texts, in that
        // order.
        QStringList attesi;
        if (c.passo) attesi << avviso;
        if (!c.dopo.isEmpty()) attesi << c.dopo;
        EXPECT_EQ(messaggi.texts(), attesi);
        // The stopped step does not stop the action: one request leaves in every case, the editing
        // one included.
        EXPECT_EQ(richieste.size(), 1);
    }
    // Skipped by a direct print, by an unticked box, by an invoice dated
    // before the start.
    auto nessunAvviso = [&](TStFattureForm& d) {
        // The tax code is still missing here, so a run of the step would give its warning. A print
        // without messages therefore proves that the step was skipped, and the single request that
        // the print went on.
        richieste.clear();
        messaggi.clear();
        d.ButtonStampa->click();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(richieste.size(), 1);
    };
    {
        TStFattureForm& d = dialogo(id);
        // Set on the window by hand, as a direct print would have it. The box is still ticked, so
        // the flag alone is what skips the step.
        d.SenzaFTElettronica = true;
        nessunAvviso(d);
    }
    {
        TStFattureForm& d = dialogo(id);
        // A click looks at the box first. GestisciFTElettronica called directly does not, as the
        // test of the stored box shows further down.
        d.CheckGeneraFTElettronica->setChecked(false);
        nessunAvviso(d);
    }
    // The start of 1 January 2025 is later than the invoice's 1 July 2024, so the options are
    // hidden and the print skips the step although the remembered choice is "1".
    imposta(QStringLiteral("FTE_DataInizio"), QStringLiteral("01/01/2025"));
    nessunAvviso(dialogo(id));
}

TEST_F(FTElettronicaStampaTest, TheBoxIsRememberedPerUserWhenShown)
{
    impostazioniValide();
    const qint64 id = fattura();
    auto ricordato = [&] {
        // MAX gives one row even when the user has none stored, and COALESCE turns its NULL into
        // an empty text, so "no row" and "0" remain distinct.
        return val(QStringLiteral("SELECT COALESCE(MAX(TESTO), '') FROM TABX WHERE NOME = 'GeneraFTElettronica' AND UTENTE = %1")
                       .arg(utente));
    };
    {
        TStFattureForm& d = dialogo(id);
        d.CheckGeneraFTElettronica->setChecked(false);
        // Closing the window is enough to store the choice: the step is not run in this test. The
        // user's row was "1" and becomes "0", and the next window opened reads it back.
        d.FormClose();
    }
    EXPECT_EQ(ricordato(), QStringLiteral("0"));
    EXPECT_FALSE(dialogo(id).CheckGeneraFTElettronica->isChecked());
    // Not shown: the remembered choice stays.
    imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QString(), true);
    {
        TStFattureForm& d = dialogo(id);
        // The box is changed while hidden. Its state then is not something the user chose, so
        // closing must not store it: the "0" from before has to survive.
        d.CheckGeneraFTElettronica->setChecked(true);
        d.FormClose();
    }
    EXPECT_EQ(ricordato(), QStringLiteral("0"));
}

} // namespace

// ---------------------------------------------------------------- the file

namespace {

TEST_F(FTElettronicaStampaTest, ProgressiveFolderAndTheStateOfARefusal)
{
    impostazioniValide();
    const qint64 id = fattura();
    // GEN_ID with a step of 0 reads the generator without moving it. Generators do not go back
    // with a rollback, so the test compares with the value found and expects no fixed number.
    const qint64 prima = val(QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 0) FROM RDB$DATABASE")).toLongLong();
    TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    // The fixture's company lacks what the file needs: a blocking refusal,
    // recorded, under the progressive taken before.
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Export fattura elettronica non consentito:\n\n- ")))
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // If the generator stood at 41, the invoice now holds "42|XML_ERRORE_GEN|user|1|-1": the
    // progressive, the failed state, who ran it, the first run, and no sending operator.
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_ERRORE_GEN|%2|1|-1").arg(prima + 1).arg(utente));
    EXPECT_FALSE(d.FTElettronicaElaborata);
    // The open window's label follows the recorded state at once, without opening it again.
    EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica non generata a causa di un errore"));
    // The folder is named after the invoice's year and month and is there even though the
    // generation was refused.
    EXPECT_TRUE(QFileInfo(cartella.path() + QStringLiteral("/2024/07")).isDir());
    // Again with the regeneration box: the same progressive, one more run.
    messaggi.clear();
    // Without this tick the recorded error would stop the second run at a warning. With it the run
    // count goes from 1 to 2 while the progressive stays, since that number belongs to the invoice
    // and not to the run.
    d.CheckRigeneraFTElettronica->setChecked(true);
    d.GestisciFTElettronica();
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_ERRORE_GEN|%2|2|-1").arg(prima + 1).arg(utente));
}

// An archive made before the electronic invoices lacks the progressives'
// generator: the first generation, or dummy generation, creates it.
TEST_F(FTElettronicaStampaTest, AnArchiveWithoutTheGeneratorGetsIt)
{
    impostazioniValide();
    // Dropping the generator puts the archive in the state of an older one. A generator created
    // anew starts over, so the first progressive taken from it is 1.
    sql(QStringLiteral("DROP SEQUENCE PROGRESSIVOFTELETTRONICACOUNTER"));
    const qint64 id = fattura();
    dialogo(id).GestisciFTElettronica();
    EXPECT_TRUE(colonneFTE(id).startsWith(QStringLiteral("1|XML_ERRORE_GEN|"))) << colonneFTE(id).toStdString();
    // Dropped a second time, because the run above has created it and the dummy generation has to
    // be able to do so on its own.
    sql(QStringLiteral("DROP SEQUENCE PROGRESSIVOFTELETTRONICACOUNTER"));
    const qint64 fittizia = fattura();
    TStFattureForm& d = dialogo(fittizia);
    d.CheckGeneraFTElettronicaFittizia->setChecked(true);
    d.GestisciFTElettronica();
    // A dummy generation goes straight to the sent state and records the user twice, as generating
    // and as sending operator; both places of %1 are filled by the one argument.
    EXPECT_EQ(colonneFTE(fittizia), QStringLiteral("1|FT_INVIATA|%1|1|%1").arg(utente));
}

TEST_F(FTElettronicaStampaTest, AnExistingFileIsKeptAndAMissingOneAdvised)
{
    impostazioniValide();
    // The name is made of "IT", the tax code, the progressive filled with zeros to five digits and
    // a fixed ending: 77 becomes 00077. It must agree with the progressive written to the invoice
    // below, or the step would look for another file.
    const QString nome = QStringLiteral("IT01234567890_00077Zyn.xml");
    QDir().mkpath(cartella.path() + QStringLiteral("/2024/07"));
    const QString file = cartella.path() + QStringLiteral("/2024/07/") + nome;
    struct Caso {
        const char* stato;
        bool file;
        const char* messaggio;
    } casi[] = {
        {"XML_GENERATO", true, ""},
        {"FT_INVIATA", true, ""},
        {"XML_GENERATO", false,
         "Attenzione: la fattura elettronica risulta generata ma il file non è stato trovato. Si consiglia di effettuare una "
         "rigenerazione"},
        {"FT_INVIATA", false, "Attenzione: la fattura elettronica risulta inviata ma il file non è stato trovato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.stato)).arg(c.file).toStdString());
        // All the cases use progressive 77 and so the same file name; what an earlier case left
        // has to go before this one decides whether the file exists.
        QFile::remove(file);
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<xml/>");
        }
        const qint64 id = fattura();
        // The columns as a finished generation would leave them, written by hand so that state and
        // file can be combined freely. The progressive leads the step to the file.
        sql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = 77, STATUSGENINVFTELETTRONICA = '%1', "
                           "LIVELLORIPETIZIONEEXPXML = 1 WHERE ID = %2")
                .arg(QLatin1String(c.stato))
                .arg(id));
        const QString prima = colonneFTE(id);
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        d.GestisciFTElettronica();
        // The advice depends on the state: a generated invoice whose file is missing may be
        // regenerated, while for a sent one the loss is just reported. In both cases nothing is
        // written.
        EXPECT_EQ(messaggi.texts(), *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
        EXPECT_EQ(colonneFTE(id), prima);
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The content is one the generator would not produce, so finding it again byte for
            // byte shows that the file was not rewritten.
            EXPECT_EQ(f.readAll(), QByteArray("<xml/>"));
        }
    }
}

} // namespace

// ---------------------------------------------------------------- a good file, and its sending

namespace {

// The same fixture with a company and a customer whose data are complete, so that generation goes
// through to a real file. Its helpers predict the file's name and read back the columns of the
// sending, and the tests compare them with what the step wrote.
class FTElettronicaGenerataTest : public FTElettronicaStampaTest {
protected:
    // Set in the constructor because the base SetUp reads it, and the constructor is the last
    // place that runs before that.
    FTElettronicaGenerataTest() { conAziendaFTE = true; }
    // Every check passed, with the company's own tax code and VAT number.
    void impostazioniAzienda()
    {
        // The valid settings come first, as they clear the VAT number and write another tax code.
        // The number set here also becomes part of the file name that fileFTE builds.
        impostazioniValide();
        imposta(QStringLiteral("FTE_CFCedente"), QStringLiteral("01122334455"));
        imposta(QStringLiteral("FTE_PICedente"), QStringLiteral("01122334455"));
    }
    // Sending on with the user's credentials, through the platform given.
    void invio(const QString& piattaforma)
    {
        // To be called after impostazioniAzienda, which removes the sending switch and the
        // credentials. The platform is a company setting, the other three belong to the user.
        imposta(QStringLiteral("FTE_AbilitaSoloInvio"), QStringLiteral("1"), true);
        imposta(QStringLiteral("FTE_NomeUtente"), QStringLiteral("mario"), true);
        imposta(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), true);
        imposta(QStringLiteral("FTE_Piattaforma"), piattaforma);
    }
    qint64 prossimoProgressivo()
    {
        // The number that the next generation will take, read without taking it. It must be asked
        // before the step runs: afterwards the generator has moved and the answer is one too high.
        return val(QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 0) FROM RDB$DATABASE")).toLongLong() + 1;
    }
    // The file of the progressive in the invoice's month folder.
    QString fileFTE(qint64 progressivo) const
    {
        // The width of 5 with a zero as filler turns 42 into "00042". Folder and tax code are
        // fixed, so this fits only invoices of July 2024 made with impostazioniAzienda.
        return cartella.path() + QStringLiteral("/2024/07/IT01122334455_%1Zyn.xml").arg(progressivo, 5, 10, QLatin1Char('0'));
    }
    static QByteArray contenuto(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened gives an empty array, so a test fails at its comparison of
        // the content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The columns the sending writes: state, operator and the three names.
    QString colonneInvio(qint64 id)
    {
        // The names given by the portal stay NULL unless a channel supplies them, hence "null" in
        // the text. An invoice sent through a channel without such names reads
        // "FT_INVIATA|5|null|null|null" for user 5.
        return val(QStringLiteral("SELECT COALESCE(STATUSGENINVFTELETTRONICA, 'null') || '|' || COALESCE(OPTRASMFTELETTRONICA, -1) "
                                  "|| '|' || COALESCE(NOMEFILERICHDAPORTALEFTEL, 'null') || '|' || "
                                  "COALESCE(ZIPTRASMAPORTALEFTELETTRONICA, 'null') || '|' || "
                                  "COALESCE(ARCHIVEIDASSEGNDAPORTALEFTEL, 'null') FROM FATTURE WHERE ID = %1")
                       .arg(id));
    }
};

TEST_F(FTElettronicaGenerataTest, AGoodFileInItsMonthFolderIsRecordedAndKept)
{
    impostazioniAzienda();
    const qint64 id = fattura(2);
    const qint64 p = prossimoProgressivo();
    TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QString file = fileFTE(p);
    // The whole list is compared and not just the one name, so a temporary or second file left in
    // the folder would be noticed.
    ASSERT_EQ(QDir(cartella.path() + QStringLiteral("/2024/07")).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
    // The second argument chooses the schema: false for the ordinary invoice, true for the
    // simplified one.
    conformita_fte::VerificaSchemiUfficiali(file, false);
    const QByteArray xml = contenuto(file);
    for (const char* parte : {"<Numero>0001</Numero>", "<Data>2024-07-01</Data>", "<Descrizione>Riga 1</Descrizione>",
                              "<Descrizione>Riga 2</Descrizione>", "<CodiceDestinatario>ABC1234</CodiceDestinatario>"})
        EXPECT_TRUE(xml.contains(parte)) << parte;
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_GENERATO|%2|1|-1").arg(p).arg(utente));
    // This flag tells the rest of the window that the step came to a good end. It is false after a
    // refusal, a No, or a sending that the channel failed.
    EXPECT_TRUE(d.FTElettronicaElaborata);
    EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica generata"));
    EXPECT_EQ(d.LabelInfoFTElettronica->styleSheet(), QStringLiteral("color: green"));

    // Printed again: the file stays as it is, nothing recorded, the print goes on.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file's time is moved to a known past moment. A rewrite with the same bytes would go
        // unnoticed by the content check, but not by the modification time compared below.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 7, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    {
        TStFattureForm& e = dialogo(id);
        messaggi.clear();
        richieste.clear();
        // Through the button, so that the test also sees the print go on. Run count and state stay
        // as they were: an existing file is not a new run.
        e.ButtonStampa->click();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(richieste.size(), 1);
        EXPECT_EQ(contenuto(file), xml);
        EXPECT_EQ(QFileInfo(file).lastModified(), QDateTime(QDate(2024, 7, 1), QTime(12, 0)));
        EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_GENERATO|%2|1|-1").arg(p).arg(utente));
    }
    // Lost from disk: the advice; with the regeneration box written again
    // under the same progressive, one run more.
    QFile::remove(file);
    {
        TStFattureForm& e = dialogo(id);
        messaggi.clear();
        e.GestisciFTElettronica();
        // Without the regeneration box a lost file is reported and not replaced; the check that
        // follows makes sure that none was written.
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Attenzione: la fattura elettronica risulta generata ma il file non è "
                                                               "stato trovato. Si consiglia di effettuare una rigenerazione")});
        EXPECT_FALSE(QFileInfo::exists(file));
        messaggi.clear();
        e.CheckRigeneraFTElettronica->setChecked(true);
        e.GestisciFTElettronica();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // The new file is identical to the first, so its content depends on neither the run count
        // nor the moment of writing.
        EXPECT_EQ(contenuto(file), xml);
        EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_GENERATO|%2|2|-1").arg(p).arg(utente));
    }
    // Three further passes over the same invoice took no further number: the generator has moved
    // by one since p was read, so the next is p + 1.
    EXPECT_EQ(prossimoProgressivo(), p + 1);
}

// After the step the box's state is the user's remembered one: written
// when it differs or the user has none, left as it was (the row not
// written again) when it is already stored.
TEST_F(FTElettronicaGenerataTest, TheStepStoresTheBoxOnlyWhenItsStateChanged)
{
    impostazioniAzienda();
    auto riga = [&] {
        // The record version changes whenever a row is written, even with the same text, so the
        // result reads like "1:5012" and reveals a needless rewrite. LIST over no rows is NULL,
        // which becomes an empty text for a user without a row.
        return val(QStringLiteral("SELECT COALESCE(LIST(TESTO || ':' || RDB$RECORD_VERSION), '') FROM TABX WHERE NOME = "
                                  "'GeneraFTElettronica' AND UTENTE = %1")
                       .arg(utente));
    };
    struct Caso {
        const char* ricordato; // the user's row before; empty: none
        bool spunta;
        const char* atteso;
        // The first case is the one to watch: "1" stored and the box ticked, so nothing may be
        // written. In the other three the stored text differs or is missing, and the row must
        // change.
        bool riscritta;
    } casi[] = {{"1", true, "1", false}, {"0", true, "1", true}, {"1", false, "0", true}, {"", true, "1", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.ricordato) + (c.spunta ? " ticked" : " not ticked"));
        imposta(QStringLiteral("GeneraFTElettronica"), QLatin1String(c.ricordato), true);
        const QString prima = riga();
        // A new invoice for each case: one already generated would take another path through the
        // step.
        TStFattureForm& d = dialogo(fattura());
        d.CheckGeneraFTElettronica->setChecked(c.spunta);
        messaggi.clear();
        d.GestisciFTElettronica();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // True for the unticked case as well: the direct call generates whatever the box says, and
        // stores the box's state besides.
        EXPECT_TRUE(d.FTElettronicaElaborata);
        const QString dopo = riga();
        // The part before the colon is the stored text, the rest the record version. The line
        // after it compares the two parts together with those read before.
        EXPECT_EQ(dopo.section(QLatin1Char(':'), 0, 0), QLatin1String(c.atteso));
        EXPECT_EQ(dopo != prima, c.riscritta) << prima.toStdString() << " -> " << dopo.toStdString();
    }
}

// A file left empty or cut short under the invoice's name (by a writer of
// before, killed half way) is not taken for the invoice's: it is written
// again whole.
TEST_F(FTElettronicaGenerataTest, AFileLeftBrokenIsWrittenAgainWhole)
{
    impostazioniAzienda();
    // The two ways in which a write can break off: nothing in the file, and a text that ends in
    // the middle of a tag.
    for (const QByteArray& rotto : {QByteArray(), QByteArray("<?xml version=\"1.0\"?><p:FatturaElettronica><Fattura")}) {
        const qint64 id = fattura();
        // The progressive is recorded but no state is, as after a run that ended before its
        // outcome was written. It also fixes the file name, so the step meets the broken file.
        sql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = 77 WHERE ID = %1").arg(id));
        QDir().mkpath(cartella.path() + QStringLiteral("/2024/07"));
        {
            QFile f(fileFTE(77));
            // Truncated because on the second round the good file of the first is still there
            // under the same name.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(rotto);
        }
        messaggi.clear();
        dialogo(id).GestisciFTElettronica();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        // The closing tag of the root comes last in the file, so its presence shows that the text
        // was written to its end.
        EXPECT_TRUE(contenuto(fileFTE(77)).contains("</p:FatturaElettronica>"));
        // Progressive 77 is used again and the run counts as the first: the broken file left no
        // trace in the columns.
        EXPECT_EQ(colonneFTE(id), QStringLiteral("77|XML_GENERATO|%1|1|-1").arg(utente));
    }
}

TEST_F(FTElettronicaGenerataTest, NoToTheNonBlockingWarningsWritesNothing)
{
    impostazioniAzienda();
    // A credit note paid by transfer without the bank's details.
    const qint64 id = fattura();
    // The total agrees with the one instalment inserted below, so the missing bank details are
    // what is left to complain about.
    sql(QStringLiteral("UPDATE FATTURE SET TIPODOCUMENTO = 'NCV', TOTALEDOCUMENTO = 12.2 WHERE ID = %1").arg(id));
    // IBAN and bank name are both removed because each gives a warning of its own, and the text
    // below expects the two in this order.
    sql(QStringLiteral("UPDATE CLIENTI SET CODICEIBAN = NULL, DESCRIZIONEBANCA = NULL WHERE CODICE = '1000'"));
    sql(QStringLiteral("INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, IDDOCUMENTO, "
                       "DATASCADENZA, IMPORTORATA, CODICEPAGAMENTO, MODALITAPAGAMENTO) VALUES "
                       "(GEN_ID(CODICEINTERNOSCADCLICOUNTER, 1), '2024-07-01', '0001', 'FT1', %1, '2024-07-31', 12.2, 3, 'MP05')")
            .arg(id));
    // Read once for both rounds: the No takes this progressive and the Yes finds it on the invoice
    // and uses it again.
    const qint64 p = prossimoProgressivo();
    // The No has to come first. After a Yes the invoice would be generated and its file in place,
    // and the question would not be asked again.
    for (const int risposta : {plat::mrNo, plat::mrYes}) {
        SCOPED_TRACE(risposta);
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        messaggi.answer(risposta);
        d.GestisciFTElettronica();
        ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        const QString domanda = messaggi.texts().first();
        EXPECT_TRUE(domanda.startsWith(QStringLiteral("Segnalazioni non bloccanti:\n\n- Sezione Dati pagamento: IBAN mancante per "
                                                      "la scadenza da 12,2 del 31/07/2024 (condizione pagamento: Bonifico, "
                                                      "tipo documento: nota credito)\n- Sezione Dati pagamento: Istituto "
                                                      "finanziario mancante")))
            << domanda.toStdString();
        EXPECT_TRUE(domanda.endsWith(QStringLiteral("\n\nEffettuare lo stesso la generazione?"))) << domanda.toStdString();
        if (risposta == plat::mrNo) {
            // Only the progressive, taken before.
            EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|null|-1|-1|-1").arg(p));
            EXPECT_FALSE(QFileInfo::exists(fileFTE(p)));
            EXPECT_FALSE(d.FTElettronicaElaborata);
            EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica da generare"));
        } else {
            // The run count is 1 and not 2: the round answered with No did not count as a run.
            EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_GENERATO|%2|1|-1").arg(p).arg(utente));
            EXPECT_TRUE(QFileInfo::exists(fileFTE(p)));
            EXPECT_TRUE(d.FTElettronicaElaborata);
        }
    }
}

TEST_F(FTElettronicaGenerataTest, AFailingCompositionWritesNoState)
{
    impostazioniAzienda();
    const qint64 id = fattura();
    // A statement of the composition fails: the VAT codes lack a column it reads.
    sql(QStringLiteral("ALTER TABLE CODIVA ALTER COLUMN ESIGIBILITAIVA TO ESIGIBILITA_VECCHIA"));
    const qint64 p = prossimoProgressivo();
    TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Errore durante l'export della fattura elettronica:\n")));
    // The database's own text reaches the user, and with it the name of the column that is
    // missing.
    EXPECT_TRUE(messaggi.texts().first().contains(QStringLiteral("ESIGIBILITAIVA"))) << messaggi.texts().first().toStdString();
    EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Error);
    // A failure differs from a refusal. Data that do not allow the file leave XML_ERRORE_GEN and a
    // run counted; a technical error leaves the state NULL, so the next attempt needs no
    // regeneration box. The progressive was taken before and stays.
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|null|-1|-1|-1").arg(p));
    EXPECT_FALSE(d.FTElettronicaElaborata);
    EXPECT_FALSE(QFileInfo::exists(fileFTE(p)));
}

// A letter-of-intent wording longer than one Causale element is written
// whole over two, and the file is valid against both versions.
TEST_F(FTElettronicaGenerataTest, ALongLetterOfIntentWordingGoesOverTwoCausaleElements)
{
    impostazioniAzienda();
    QString modello = QStringLiteral("Operazione non imponibile ai sensi dell'art. 8 comma 1 lettera c del DPR 633/72 come da "
                                     "vostra dichiarazione d'intento protocollo NRPROTAGEN");
    const QString protocollo = QStringLiteral("21021311534123456-000001");
    // The wording is brought to its length with the protocol number already in it, because the
    // limit applies to the text as written to the file. The placeholder is put back afterwards to
    // get the template, whose length differs.
    QString dicitura = QString(modello).replace(QStringLiteral("NRPROTAGEN"), protocollo);
    while (dicitura.size() < 280) dicitura += QStringLiteral(" e successive modifiche");
    // The cut at 279 could fall on a space, which might be lost at the end of an element; the
    // added letter gives the text a firm end. 280 is more than the 200 that one element holds and
    // less than two full ones.
    dicitura = dicitura.left(279) + QLatin1Char('e');   // 280 characters
    modello = QString(dicitura).replace(protocollo, QStringLiteral("NRPROTAGEN"));
    // The wording contains apostrophes, which have to be doubled inside an SQL literal. It goes to
    // the MEMO column, not to TESTO where imposta's settings live.
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TestoEsenzione', '%1')")
            .arg(QString(modello).replace(QLatin1Char('\''), QStringLiteral("''"))));
    const qint64 id = fattura();
    sql(QStringLiteral("UPDATE FATTURE SET PROTOCOLLOESAGENZIAENTRATE = '%1' WHERE ID = %2").arg(protocollo).arg(id));
    const qint64 p = prossimoProgressivo();
    dialogo(id).GestisciFTElettronica();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QString file = fileFTE(p);
    conformita_fte::VerificaSchemiUfficiali(file, false);
    QDomDocument xml;
    // Parsed with namespaces on, as the root element carries a prefix.
    ASSERT_TRUE(xml.setContent(contenuto(file), true));
    QStringList causali;
    for (const QDomElement& e : conformita_fte::elementi(xml, QStringLiteral("Causale"))) causali << e.text();
    ASSERT_EQ(causali.size(), 2);
    // The limit is checked on the first element; the join below shows that the text was cut at a
    // space and that nothing was lost or repeated.
    EXPECT_LE(causali[0].size(), 200);
    EXPECT_EQ(causali.join(QLatin1Char(' ')), dicitura);
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_GENERATO|%2|1|-1").arg(p).arg(utente));
}

// A simplified invoice writes "€" and typographic quotes in their ASCII
// forms; a sign without one is named on screen and nothing is written.
TEST_F(FTElettronicaGenerataTest, ASimplifiedInvoiceTakesTheAsciiFormsOrSaysWhy)
{
    impostazioniAzienda();
    // TD07 is the code of a simplified invoice, which leads to the other schema. The type is
    // changed for the rest of the test.
    sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'TD07' WHERE TIPODOCUMENTO = 'FTV'"));
    const struct {
        const char* descrizione;
        const char* scritto;   // empty: refused
    } casi[] = {
        {"Riparazione 5 \u20AC \u201Curgente\u201D dell\u2019auto", "Riparazione 5 EUR \"urgente\" dell'auto"},
        {"Riparazione \u0416", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        const qint64 id = testataFattura(false);
        // The line is written by hand because fattura would give it the description "Riga 1".
        rigaFattura(false, id, 1, QStringLiteral("ART1"), QString::fromUtf8(c.descrizione), 1, 10);
        const qint64 p = prossimoProgressivo();
        messaggi.clear();
        dialogo(id).GestisciFTElettronica();
        const QString file = fileFTE(p);
        if (*c.scritto) {
            EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
            conformita_fte::VerificaSchemiUfficiali(file, true);
            QDomDocument xml;
            ASSERT_TRUE(xml.setContent(contenuto(file), true));
            // value(0) gives an empty element when none is found, so a missing description fails
            // the comparison and does not stop the program.
            EXPECT_EQ(conformita_fte::elementi(xml, QStringLiteral("Descrizione")).value(0).text(), QString::fromUtf8(c.scritto));
            EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_GENERATO|%2|1|-1").arg(p).arg(utente));
        } else {
            // The message names the section and repeats the whole description, so the user can
            // find the line at fault.
            EXPECT_EQ(messaggi.texts(),
                      QStringList{QString::fromUtf8("Export fattura elettronica non riuscito:\n\n- Sezione Dettaglio linee: "
                                                    "Descrizione \"%1\" contiene caratteri non ammessi nella versione "
                                                    "semplificata")
                                      .arg(QString::fromUtf8(c.descrizione))});
            EXPECT_FALSE(QFileInfo::exists(file));
            // The sign that cannot be written counts as a refusal by the data: the error state is
            // recorded with its run, but no file is left.
            EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_ERRORE_GEN|%2|1|-1").arg(p).arg(utente));
        }
    }
}

} // namespace

namespace {

// The three channels run for real against the local service: what each
// outcome records, says and answers.
TEST_F(FTElettronicaGenerataTest, SendingThroughEachChannelAndItsOutcome)
{
    // The service gives back the replies queued with Rispondi, in order. It lives for the whole
    // loop, so a case has to queue just as many as its channel uses, or the rest would answer the
    // next case.
    testing_support::ServerHttp servizio;
    installaClientBlueNext(servizio.Indirizzo());
    const QByteArray valido = R"({"success": true, "Data": {"Result": true, "Errors": []}})";
    // The reply to a request for a name. The first one reserved becomes the request name on the
    // invoice, the second the name of the archive.
    auto prenotato = [](const char* nome) { return QByteArray(R"({"Success": true, "Data": ")") + nome + "\"}"; };
    const QString rifiuto = QStringLiteral("Invio fattura non riuscito\n\n");
    struct Caso {
        const char* nome;
        QString piattaforma;
        std::function<void()> prepara;
        QString colonne;   // state|operator|request|zip|archive, the user as %1
        QString messaggio; // empty: none
        bool elaborata;
    };
    const Caso casi[] = {
        {"intermediario, senza ID di archivio", QStringLiteral("5"),
         [&] {
             // Four replies for four calls in a fixed order: validation, first name, second name,
             // outcome. The outcome carries no archive ID, so that column stays NULL. The second
             // name is stored with ".zip" added: IT01122334455_z0001 becomes
             // IT01122334455_z0001.zip.
             for (const QByteArray& r : {valido, prenotato("IT01122334455_b0001"), prenotato("IT01122334455_z0001"),
                                         QByteArray(R"({"success": true, "Data": {}})")})
                 servizio.Rispondi(200, r);
         },
         QStringLiteral("FT_INVIATA|%1|IT01122334455_b0001|IT01122334455_z0001.zip|null"), QString(), true},
        {"intermediario che rifiuta", QStringLiteral("5"),
         [&] {
             // Here only the last reply refuses. Both names had been given by then, yet neither is
             // recorded: the names are written with a good outcome or not at all.
             for (const QByteArray& r : {valido, prenotato("IT01122334455_b0002"), prenotato("IT01122334455_z0002"),
                                         QByteArray(R"({"success": false, "Error": {"error_description": "Firma assente"}})")})
                 servizio.Rispondi(200, r);
         },
         QStringLiteral("FT_ERRORE_INVIO|-1|null|null|null"), rifiuto, false},
        {"Tanzo", QStringLiteral("1"),
         [&] { installaProgrammaInvio(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), servizio.Indirizzo(QStringLiteral("/invio"))); },
         QStringLiteral("FT_INVIATA|%1|null|null|null"), QString(), true},
        {"Vimer", QStringLiteral("2"),
         [&] { installaProgrammaInvio(QStringLiteral("VIMER"), QStringLiteral("Vimer"), servizio.Indirizzo(QStringLiteral("/invio"))); },
         QStringLiteral("FT_INVIATA|%1|null|null|null"), QString(), true},
        {"Tanzo rifiutato", QStringLiteral("1"),
         [&] {
             installaProgrammaInvio(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), servizio.Indirizzo(QStringLiteral("/invio")));
             // The sending program is reached and the service fails, while in the next case the
             // program has no service address at all. The two give different messages but the same
             // state.
             servizio.Rispondi(500);
         },
         QStringLiteral("FT_ERRORE_INVIO|-1|null|null|null"), rifiuto + QStringLiteral("Errore nella trasmissione del file XML"),
         false},
        {"Vimer senza servizio", QStringLiteral("2"),
         [&] { installaProgrammaInvio(QStringLiteral("VIMER"), QStringLiteral("Vimer"), QString()); },
         QStringLiteral("FT_ERRORE_INVIO|-1|null|null|null"), rifiuto + QStringLiteral("Errore nell'esecuzione del programma di invio ") + inst.programFolder() + QStringLiteral("VIMER/Vimer"),
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The settings are renewed before the channel is chosen, since they clear the sending
        // switch that invio sets.
        impostazioniAzienda();
        invio(c.piattaforma);
        c.prepara();
        const qint64 id = fattura();
        const qint64 p = prossimoProgressivo();
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        d.GestisciFTElettronica();
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(messaggi.texts().size(), 1);
            // Only the beginning is compared, as the message goes on with details of the channel
            // that the table does not repeat.
            EXPECT_TRUE(messaggi.texts().first().startsWith(c.messaggio)) << messaggi.texts().first().toStdString();
            EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Error);
        }
        // A failed sending records no operator, so its expected text has no place for the user;
        // arg would complain about a string without a marker.
        EXPECT_EQ(colonneInvio(id), c.colonne.contains(QLatin1Char('%')) ? c.colonne.arg(utente) : c.colonne);
        // The generation's columns stay as it wrote them.
        EXPECT_EQ(val(QStringLiteral("SELECT PROGRESSIVOFTELETTRONICA || '|' || OPFATTURAELETTRONICA || '|' || "
                                     "LIVELLORIPETIZIONEEXPXML FROM FATTURE WHERE ID = %1")
                          .arg(id)),
                  QStringLiteral("%1|%2|1").arg(p).arg(utente));
        // A failed sending makes the whole step count as not done, although the file was generated
        // and its columns are written.
        EXPECT_EQ(d.FTElettronicaElaborata, c.elaborata);
        EXPECT_EQ(d.LabelInfoFTElettronica->text(), c.elaborata ? QStringLiteral("Fattura elettronica inviata")
                                                                : QStringLiteral("Fattura elettronica non inviata a causa di un errore"));
    }
}

// "Anteprima" from the invoice editor's "Visualizza" with sending on: the
// generation that would send is asked first, default No; a No leaves the
// invoice as it was, a Yes generates and sends, and a failed sending names
// the program and the setting it lacks. The editor's header then shows the
// state the print window shows.
TEST_F(FTElettronicaGenerataTest, APreviewSendsNothingWithoutYesAndTheEditorShowsTheOutcome)
{
    impostazioniAzienda();
    invio(QStringLiteral("1"));
    // Installed without a service address, so the sending after the Yes must fail at the program.
    // The test can then follow an error back to the editor without a server.
    installaProgrammaInvio(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), QString());
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
    const qint64 id = fattura();
    const QString prima = colonneFTE(id);
    RegistraStampaFatture();
    // The registration is program-wide, so it is undone by a destructor: a failed ASSERT leaves
    // the function early and would skip a plain call at the end.
    struct Ripristino {
        ~Ripristino() { RegistraApertura(Finestre::StFatture, {}); }
    } ripristino;
    TFattureForm editor(nullptr, contesto(utente), false);
    ASSERT_TRUE(editor.Posiziona(id));
    QLabel* stato = editor.FrameFattureEdit1_1->LabelInfoFTElettronica;
    EXPECT_EQ(stato->text(), QStringLiteral("Fattura elettronica da generare"));
    QString statoStampa;
    // The print window is modal and the click on "Visualizza" does not return until it closes. The
    // driver therefore does the user's part inside: preview, read the label, close. The label is
    // copied because the window may be gone afterwards.
    plat::ModalDriver guida([&](plat::Form& f) {
        auto* d = dynamic_cast<TStFattureForm*>(&f);
        ASSERT_NE(d, nullptr) << f.windowTitle().toStdString();
        EXPECT_TRUE(d->CheckGeneraFTElettronica->isChecked());
        d->ButtonAnteprima->click();
        statoStampa = d->LabelInfoFTElettronica->text();
        d->ButtonChiudi->click();
    });
    const QString domanda = QStringLiteral("Attenzione: con \"Genera ft. elett.\" l'anteprima genera la fattura elettronica e la "
                                           "invia.\rGenerare e inviare ora la fattura elettronica?");
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    editor.FrameFattureEdit1_1->ButtonVisualizza->click();
    ASSERT_EQ(messaggi.texts(), QStringList{domanda});
    // The default button is No, so pressing Enter without reading sends nothing.
    EXPECT_EQ(messaggi.shown().front().defaultButton, plat::mbNo);
    EXPECT_EQ(richieste.size(), 1) << "the preview itself goes on";
    // Asked before anything else is done: after a No not even a progressive has been taken.
    EXPECT_EQ(colonneFTE(id), prima);
    EXPECT_EQ(stato->text(), QStringLiteral("Fattura elettronica da generare"));

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    editor.FrameFattureEdit1_1->ButtonVisualizza->click();
    // The question and the failed sending, in that order. Nothing is said of the generation in
    // between, which went well.
    ASSERT_EQ(messaggi.texts().size(), 2) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messaggi.texts()[0], domanda);
    const QString errore = messaggi.texts()[1];
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Invio fattura non riuscito\n\nErrore nell'esecuzione del programma di invio ") +
                                  inst.programFolder() + QStringLiteral("TANZO/Tanzo:\n")))
        << errore.toStdString();
    // The message names the missing key and the file it belongs in, so the user can put the
    // setting right.
    EXPECT_TRUE(errore.contains(QStringLiteral("chiave Servizio di ") + inst.programFolder() + QStringLiteral("TANZO/Invio.ini")))
        << errore.toStdString();
    EXPECT_EQ(colonneInvio(id), QStringLiteral("FT_ERRORE_INVIO|-1|null|null|null"));
    EXPECT_EQ(statoStampa, QStringLiteral("Fattura elettronica non inviata a causa di un errore"));
    // The editor's label was read before the print as "da generare". That it now agrees with the
    // print window shows that the editor reads the state again once that window has closed.
    EXPECT_EQ(stato->text(), statoStampa);
}

// A failure that is not the channel's (here the company's own trigger
// refuses the outcome) leaves the generation's state and answer.
TEST_F(FTElettronicaGenerataTest, AFailureAfterTheSendingKeepsTheGenerationsState)
{
    testing_support::ServerHttp servizio;
    impostazioniAzienda();
    invio(QStringLiteral("1"));
    installaProgrammaInvio(QStringLiteral("TANZO"), QStringLiteral("Tanzo"), servizio.Indirizzo(QStringLiteral("/invio")));
    sql(QStringLiteral("CREATE EXCEPTION INVIO_BLOCCATO 'Invio non registrabile'"));
    // The trigger lets the generation's XML_GENERATO through and refuses any state that starts
    // with FT_. So the file is made and sent, and the failure comes when the outcome is recorded.
    sql(QStringLiteral("CREATE TRIGGER FATTURE_INVIO FOR FATTURE BEFORE UPDATE AS BEGIN "
                       "IF (NEW.STATUSGENINVFTELETTRONICA STARTING WITH 'FT_') THEN EXCEPTION INVIO_BLOCCATO; END"));
    const qint64 id = fattura();
    TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Invio fattura non riuscito\n\n")));
    EXPECT_TRUE(messaggi.texts().first().contains(QStringLiteral("Invio non registrabile"))) << messaggi.texts().first().toStdString();
    // The sending's columns stay together as they were: neither the sent state nor the operator is
    // recorded, and no error state takes their place.
    EXPECT_EQ(colonneInvio(id), QStringLiteral("XML_GENERATO|-1|null|null|null"));
    // True here, unlike after a refusal by the channel: the channel did its part, so the answer is
    // still that of the generation.
    EXPECT_TRUE(d.FTElettronicaElaborata);
    // The invoice did leave, exactly once: the failure to record it does not lead to a second
    // sending.
    EXPECT_EQ(servizio.Richieste().size(), 1);
}

// The preview of the electronic document: its checks in order, then the
// viewing service.
TEST_F(FTElettronicaGenerataTest, ThePreviewChecksThenShowsTheDocument)
{
    testing_support::ServerHttp servizio;
    installaClientBlueNext(servizio.Indirizzo());
    impostazioniAzienda();
    const TempFolder temporanei;
    // Changes the value if it exists and inserts it if not, so a case can set the same name again.
    auto parametro = [&](const QString& nome, const QString& testo) {
        TTabXForm* c = modulo()->Contesto();
        if (!c->SetV(nome, testo))
            c->Inserisci(QStringLiteral("QRV"), nome, QString(), testo, QString(), QString(), QString(), QString(), QString());
    };
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory tabelle temporanee"), temporanei.path());
    const qint64 id = fattura();
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString messaggio;
    };
    // The cases build on each other: each repairs what the one before left wrong and then meets
    // the next check. Their order is the order of the checks, so a new case has to go at its
    // proper place and leave the rest repaired.
    const Caso casi[] = {
        {"senza temporanei", [&] { parametro(QStringLiteral("TempDir"), QString()); },
         QStringLiteral("Attenzione: il percorso file temporanei non è configurato")},
        {"temporanei mancanti", [&] { parametro(QStringLiteral("TempDir"), temporanei.path() + QStringLiteral("/manca")); },
         QStringLiteral("Attenzione: il percorso file temporanei non è stato trovato")},
        {"utente non abilitato", [&] { parametro(QStringLiteral("TempDir"), temporanei.path()); },
         QStringLiteral("Attenzione: l'utente non è abilitato alla visualizzazione dei documenti elettronici")},
        {"senza percorso",
         [&] {
             // The right to view is given here, which repairs the case before; the path is then
             // emptied to reach the next check.
             imposta(QStringLiteral("FTE_AbilitaSoloMostra"), QStringLiteral("1"), true);
             imposta(QStringLiteral("FTE_Percorso"), QString());
         },
         QStringLiteral("Attenzione: il percorso fatture elettroniche emesse non è configurato")},
        {"percorso mancante", [&] { imposta(QStringLiteral("FTE_Percorso"), cartella.path() + QStringLiteral("/manca")); },
         QStringLiteral("Attenzione: il percorso fatture elettroniche emesse non è stato trovato")},
        {"non generata", [&] { imposta(QStringLiteral("FTE_Percorso"), cartella.path()); },
         QStringLiteral("Fattura elettronica non generata")},
        {"generazione fallita",
         [&] { sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'XML_ERRORE_GEN' WHERE ID = %1").arg(id)); },
         QStringLiteral("Fattura elettronica non generata a causa di un errore")},
        {"senza credenziali",
         [&] {
             // The file generated for real.
             sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = NULL WHERE ID = %1").arg(id));
             // The recorded error is cleared first, as it would stop the step without the
             // regeneration box. The file then comes from the step itself, so its name and columns
             // agree with each other.
             TStFattureForm& g = dialogo(id);
             g.GestisciFTElettronica();
         },
         QStringLiteral("Attenzione: le credenziali di accesso al portale non sono configurate")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        d.ButtonAnteprimaFE->click();
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
    }
    // None of the failed checks reached the service: no document leaves before all of them are
    // passed.
    EXPECT_TRUE(servizio.Richieste().isEmpty());
    // Shown by the viewing service; its refusal is an error with its text.
    imposta(QStringLiteral("FTE_NomeUtente"), QStringLiteral("mario"), true);
    imposta(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), true);
    // The progressive is read from the invoice because it has been taken already;
    // prossimoProgressivo would give the one after it.
    const QString file = fileFTE(val(QStringLiteral("SELECT PROGRESSIVOFTELETTRONICA FROM FATTURE WHERE ID = %1").arg(id)).toLongLong());
    ASSERT_TRUE(QFileInfo::exists(file));
    {
        servizio.Rispondi(200, R"({"success": true})");
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        d.ButtonAnteprimaFE->click();
        // Where the document went is said: the viewer is the intermediary's program.
        ASSERT_EQ(messaggi.texts().size(), 1);
        EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Il documento elettronico \"") + file +
                                                   QStringLiteral("\" è stato passato al visualizzatore dell'intermediario (programma \"") +
                                                   inst.programFolder() + QStringLiteral("BlueNext/")))
            << messaggi.texts()[0].toStdString();
        EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Information);
        ASSERT_EQ(servizio.Richieste().size(), 1);
        EXPECT_EQ(servizio.Richieste()[0].percorso, QByteArray("/ViewFile"));
        // The request carries the file's name in its body, which shows that the right document was
        // passed on.
        EXPECT_TRUE(servizio.Richieste()[0].corpo.contains(QFileInfo(file).fileName().toUtf8()));
        // The second click happens in the same window with another reply queued, so the result
        // depends on the service and not on anything kept from the first click.
        servizio.Rispondi(200, R"({"success": false, "Error": {"error": "Documento illeggibile"}})");
        messaggi.clear();
        d.ButtonAnteprimaFE->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Documento illeggibile\n")});
        EXPECT_EQ(messaggi.shown().front().type, plat::MsgType::Error);
    }
    // A purchase invoice shows the received document: none in the log.
    {
        // A purchase invoice has no generated file, so the same button looks in the log of
        // received documents. This one is new and has no entry there.
        TStFattureForm& a = dialogo(testataFattura(true), 8, true);
        messaggi.clear();
        a.ButtonAnteprimaFE->click();
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Documento non trovato nel log dei documenti scaricati")});
    }
}

// Instalments kept in the legacy accounting are taken over before the
// checks that read them; a failure ends the step.
TEST_F(FTElettronicaGenerataTest, LegacyInstalmentsAreTakenOverFirst)
{
    impostazioniAzienda();
    // The takeover is asked for by this pair of values together: mode 0 and the other switch at 1.
    // The loop below changes one of them at a time.
    imposta(QStringLiteral("ModoContabScad"), QStringLiteral("0"));
    imposta(QStringLiteral("RibaltaScadPX"), QStringLiteral("1"));
    const qint64 id = fattura();
    const QString prima = colonneFTE(id);
    TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    ASSERT_EQ(messaggi.texts().size(), 1);
    // The test has no legacy table, so the takeover cannot connect. That makes the failure a sign
    // that it was tried.
    EXPECT_TRUE(messaggi.texts().first().startsWith(
        QStringLiteral("Errore interno durante il check delle scadenze paradox:\nImpossibile connettersi alla tabella paradox "
                       "delle scadenze: ")))
        << messaggi.texts().first().toStdString();
    // Nothing was written, the progressive included, so the takeover comes before the number is
    // taken.
    EXPECT_EQ(colonneFTE(id), prima);
    // Either switch the other way: not asked.
    for (const auto& [modo, ribalta] : {std::pair{"1", "1"}, std::pair{"0", "0"}}) {
        imposta(QStringLiteral("ModoContabScad"), QLatin1String(modo));
        imposta(QStringLiteral("RibaltaScadPX"), QLatin1String(ribalta));
        // On the first round the invoice is generated; on the second it already has its file. Both
        // are silent, and a try at the legacy table would not be.
        TStFattureForm& e = dialogo(id);
        messaggi.clear();
        e.GestisciFTElettronica();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace

namespace {

// The file's lines come from the print session when the model prints
// synthesised rows: two rows of one article at one price, grouped by the
// print ("Raggruppa art."), are one line of the file then, two lines otherwise.
TEST_F(FTElettronicaGenerataTest, TheLinesOfThePrintSessionWhenTheSettingsAskForThem)
{
    struct Caso {
        const char* distinte;
        const char* ddt;
        const char* brivon;
        // The lines worth anything that the file must have. Only with all three settings at "1"
        // are the two rows one; each of the next three cases turns one setting off, and the last
        // removes them all.
        int linee;
    } casi[] = {{"1", "1", "1", 1}, {"1", "1", "0", 2}, {"0", "1", "1", 2}, {"1", "0", "1", 2}, {"", "", "", 2}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(QLatin1String(c.distinte), QLatin1String(c.ddt), QLatin1String(c.brivon)).toStdString());
        impostazioniAzienda();
        // The three settings are written for each case because impostazioniAzienda does not clear
        // them; an empty text removes the row.
        imposta(QStringLiteral("AbilitaTagSpecialiDistinte"), QLatin1String(c.distinte));
        imposta(QStringLiteral("StampaDistinteDDT"), QLatin1String(c.ddt));
        imposta(QStringLiteral("StdFtBrivon2019"), QLatin1String(c.brivon));
        imposta(QStringLiteral("AbilitaSerialiVirtuali"), QStringLiteral("1"));
        const qint64 id = testataFattura(false);
        // The two rows agree in article, description and price, so that the print can group them
        // into one.
        for (int k = 1; k <= 2; ++k) rigaFattura(false, id, k, QStringLiteral("ART1"), QStringLiteral("Riga uguale"), 1, 10);
        const qint64 p = prossimoProgressivo();
        TStFattureForm& d = dialogo(id);
        // Ticked in all the cases: grouping alone changes the print but not the file, which
        // follows it only when the settings ask for the session's lines.
        d.CheckRaggruppaArticoli->setChecked(true);
        messaggi.clear();
        richieste.clear();
        // Run through the print button, because the session that the lines are read from belongs
        // to the print.
        d.ButtonStampa->click();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(richieste.size(), 1);
        // (The session's lines also hold the blank lines that fill its page.)
        const QByteArray xml = contenuto(fileFTE(p));
        // Amounts are counted instead of lines. Two rows of 10 grouped give one total of 20.00 and
        // no 10.00; ungrouped they give 10.00 twice and no 20.00. Checking both counts also
        // catches a file that holds the single rows and their sum together.
        EXPECT_EQ(xml.count("<PrezzoTotale>10.00</PrezzoTotale>"), c.linee == 1 ? 0 : 2) << xml.toStdString();
        EXPECT_EQ(xml.count("<PrezzoTotale>20.00</PrezzoTotale>"), c.linee == 1 ? 1 : 0) << xml.toStdString();
    }
}

} // namespace
