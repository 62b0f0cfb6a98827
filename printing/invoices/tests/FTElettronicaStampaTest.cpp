// The electronic invoice from the invoice print window: the options and
// the state label, the checks before a generation (each a warning that
// writes nothing and lets the print go on), and when the print actions run
// the step.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <gtest/gtest.h>

#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/tests/StampaFattureProva.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

class FTElettronicaStampaTest : public testing_support::StampaFattureProva {
protected:
    void SetUp() override
    {
        StampaFattureProva::SetUp();
        plat::setProgramFolder(inst.programFolder());
        precedente_ = InvioStampaSostituibile();
        InvioStampaSostituibile() = [this](int, const QString& testo) {
            richieste << testo;
            return TEsitoKwel{};
        };
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = 'TD01' WHERE TIPODOCUMENTO = 'FTV'"));
    }
    void TearDown() override
    {
        InvioStampaSostituibile() = precedente_;
        plat::setProgramFolder(QString());
        StampaFattureProva::TearDown();
    }
    // A company setting, or the test user's, set anew (empty: none).
    void imposta(const QString& nome, const QString& testo, bool perUtente = false)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = '%1' AND UTENTE %2")
                .arg(nome, perUtente ? QStringLiteral("= %1").arg(utente) : QStringLiteral("IS NULL")));
        if (!testo.isEmpty()) impostazione(nome, testo, perUtente ? utente : 0);
    }
    // Settings that let a plain invoice through every check, the user
    // enabled and the box remembered ticked.
    void impostazioniValide()
    {
        for (const char* n : {"FTE_Percorso", "FTE_CFCedente", "FTE_PICedente", "FTE_CodArtSpeseBancarie", "FTE_EstArtSpeseBancarie",
                              "FTE_CodArtSpeseTrasporto", "FTE_EstArtSpeseTrasporto", "FTE_CodArtSpeseImballo",
                              "FTE_EstArtSpeseImballo", "FTE_ScontiInFattura", "FTE_DicituraArt15Add", "FTE_DicituraArt15Det",
                              "FTE_CodIVABollo", "FTE_DataInizio", "FTE_ValidaTotScad"})
            imposta(QLatin1String(n), QString());
        for (const char* n : {"FTE_AbilitaInvioRicezione", "FTE_AbilitaSoloInvio", "FTE_NomeUtente", "FTE_Password"})
            imposta(QLatin1String(n), QString(), true);
        imposta(QStringLiteral("FTE_Percorso"), cartella.path());
        imposta(QStringLiteral("FTE_CFCedente"), QStringLiteral("01234567890"));
        imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QStringLiteral("1"), true);
        imposta(QStringLiteral("GeneraFTElettronica"), QStringLiteral("1"), true);
    }
    qint64 fattura(int righe = 1)
    {
        const qint64 id = testataFattura(false);
        for (int k = 1; k <= righe; ++k) rigaFattura(false, id, k, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(k), 1, 10);
        return id;
    }
    // The electronic columns of the invoice, to see that nothing changed.
    QString colonneFTE(qint64 id)
    {
        return val(QStringLiteral("SELECT COALESCE(PROGRESSIVOFTELETTRONICA, -1) || '|' || COALESCE(STATUSGENINVFTELETTRONICA, "
                                  "'null') || '|' || COALESCE(OPFATTURAELETTRONICA, -1) || '|' || "
                                  "COALESCE(LIVELLORIPETIZIONEEXPXML, -1) || '|' || COALESCE(OPTRASMFTELETTRONICA, -1) "
                                  "FROM FATTURE WHERE ID = %1")
                       .arg(id));
    }
    QString visibili(const TStFattureForm& d)
    {
        QStringList l;
        if (!d.CheckGeneraFTElettronica->isHidden()) l << QStringLiteral("genera");
        if (!d.CheckRigeneraFTElettronica->isHidden()) l << QStringLiteral("rigenera");
        if (!d.CheckGeneraFTElettronicaFittizia->isHidden()) l << QStringLiteral("fittizia");
        if (!d.LabelInfoFTElettronica->isHidden()) l << QStringLiteral("etichetta");
        return l.join(QLatin1Char(','));
    }

    TempFolder cartella;
    QStringList richieste;

private:
    TInvioStampa precedente_;
};

// ---------------------------------------------------------------- options

TEST_F(FTElettronicaStampaTest, TheStateTableWithTextAndColour)
{
    impostazioniValide();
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
        if (c.stato) sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = '%1' WHERE ID = %2").arg(QLatin1String(c.stato)).arg(id));
        TStFattureForm& d = dialogo(id);
        EXPECT_EQ(visibili(d), QLatin1String(c.visibili));
        EXPECT_EQ(d.LabelInfoFTElettronica->text(), QString::fromUtf8(c.testo));
        if (c.colore) EXPECT_EQ(d.LabelInfoFTElettronica->styleSheet(), QStringLiteral("color: ") + QLatin1String(c.colore));
        EXPECT_TRUE(d.CheckGeneraFTElettronica->isChecked());
    }
    // A user not enabled sees the state only, with no regeneration box.
    imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QStringLiteral("0"), true);
    const qint64 id = fattura();
    sql(QStringLiteral("UPDATE FATTURE SET STATUSGENINVFTELETTRONICA = 'FT_INVIATA' WHERE ID = %1").arg(id));
    EXPECT_EQ(visibili(dialogo(id)), QStringLiteral("etichetta"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(FTElettronicaStampaTest, StartDateAndPurchaseInvoices)
{
    impostazioniValide();
    // The invoice is of the 1st of July 2024.
    struct Caso {
        const char* inizio;
        bool opzioni;
    } casi[] = {{"02/07/2024", false}, {"01/07/2024", true}, {"30/06/2024", true}, {"2024-07-02", false},
                {"31/02/2024", true},  {"domani", true},     {"", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.inizio);
        imposta(QStringLiteral("FTE_DataInizio"), QLatin1String(c.inizio));
        TStFattureForm& d = dialogo(fattura());
        EXPECT_EQ(visibili(d), c.opzioni ? QStringLiteral("genera,fittizia,etichetta") : QString());
        EXPECT_TRUE(d.LabelInfoFTElettronica->text().isEmpty() != c.opzioni);
    }
    // A purchase invoice never shows them.
    imposta(QStringLiteral("FTE_DataInizio"), QString());
    const qint64 acquisto = testataFattura(true);
    rigaFattura(true, acquisto, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
    EXPECT_EQ(visibili(dialogo(acquisto, 8, true)), QString());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// ---------------------------------------------------------------- checks

TEST_F(FTElettronicaStampaTest, ChecksInOrderWarnAndWriteNothing)
{
    articolo(QStringLiteral("SPIMB"), QStringLiteral("E1"));
    const QString cedente = QStringLiteral("Attenzione: con il tipo documento %1 è obbligatorio specificare un cedente/prestatore "
                                           "differente");
    const QString negativo = QStringLiteral("Attenzione: XML sul portale contrassegnato da esito negativo.");
    const QString rigenera =
        QStringLiteral(" Per procedere alla rigenerazione ed all'invio è necessario selezionare \"Rigenera ft. elett.\".");
    struct Caso {
        const char* nome;
        std::function<void(qint64)> prepara;
        QString messaggio; // empty: through every check to the file
        bool rigenera = false;
    };
    auto testata = [this](const QString& assegnazioni) {
        return [this, assegnazioni](qint64 id) { sql(QStringLiteral("UPDATE FATTURE SET %1 WHERE ID = %2").arg(assegnazioni).arg(id)); };
    };
    auto invio = [this] {
        imposta(QStringLiteral("FTE_AbilitaSoloInvio"), QStringLiteral("1"), true);
        imposta(QStringLiteral("FTE_NomeUtente"), QStringLiteral("ditta"), true);
        imposta(QStringLiteral("FTE_Password"), QStringLiteral("segreta"), true);
        imposta(QStringLiteral("FTE_PICedente"), QStringLiteral("01234567890"));
    };
    auto tipo = [this](const char* td) {
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = %1 WHERE TIPODOCUMENTO = 'FTV'")
                .arg(td ? QStringLiteral("'%1'").arg(QLatin1String(td)) : QStringLiteral("NULL")));
    };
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
             tipo("TD16");
             testata(QStringLiteral("NOTE = 'x<TD16EMITTENTE_COME_CEDENTE>', CEDENTE_PREST_DIVERSO = '2000'"))(id);
         },
         QStringLiteral("Attenzione: tag nelle note non congruo con la presenza del cedente/prestatore differente")},
        {"TD16 con tag, risposta No",
         [&](qint64 id) {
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
        {"errore di generazione", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'XML_ERRORE_GEN'")),
         QStringLiteral("Attenzione: l'ultima generazione XML si è conclusa con esito negativo. Per procedere alla rigenerazione è "
                        "necessario selezionare \"Rigenera ft- elett.\".")},
        {"errore di generazione, rigenera", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'XML_ERRORE_GEN'")), QString(), true},
        {"errore di invio", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_ERRORE_INVIO'")),
         QStringLiteral("Attenzione: l'ultimo invio XML si è concluso con esito negativo.")},
        {"scartata con invio",
         [&](qint64 id) {
             invio();
             testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_SCARTATA'"))(id);
         },
         negativo + rigenera},
        {"mancata consegna", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_MANCATA_CONSEGNA'")), negativo},
        {"scartata, rigenera", testata(QStringLiteral("STATUSGENINVFTELETTRONICA = 'FT_SCARTATA'")), QString(), true},
        {"scadenze che non tornano",
         [&](qint64 id) {
             imposta(QStringLiteral("FTE_ValidaTotScad"), QStringLiteral("2"));
             testata(QStringLiteral("TOTALEDOCUMENTO = 20"))(id);
         },
         QStringLiteral("ANOMALIA SU SCADENZE PAGAMENTI:\nSISTEMARE LE SCADENZE O DISABILITARE I CONTROLLI IN IMPOSTAZIONI.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        impostazioniValide();
        tipo("TD01");
        const qint64 id = fattura(2);
        c.prepara(id);
        const QString prima = colonneFTE(id);
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        if (c.rigenera) d.CheckRigeneraFTElettronica->setChecked(true);
        d.GestisciFTElettronica();
        if (c.messaggio.isEmpty()) {
            // Through every check to the composition, which the fixture's
            // company data refuse.
            ASSERT_EQ(messaggi.texts().size(), 1);
            EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Export fattura elettronica non consentito:")));
            EXPECT_NE(colonneFTE(id), prima);
        } else {
            EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
            EXPECT_EQ(colonneFTE(id), prima);
        }
    }
}

// ---------------------------------------------------------------- the actions

TEST_F(FTElettronicaStampaTest, TheActionsRunTheStepAfterTheFillAndGoOn)
{
    impostazioniValide();
    imposta(QStringLiteral("FTE_CFCedente"), QString());
    const QString avviso = QStringLiteral("Attenzione: il codice fiscale della ditta (cedente) non è configurato");
    const qint64 id = fattura();
    // Every action but the editing one runs it, and still prints.
    struct Caso {
        const char* nome;
        std::function<QPushButton*(TStFattureForm&)> pulsante;
    } casi[] = {{"anteprima", [](TStFattureForm& d) { return d.ButtonAnteprima; }},
                {"stampa", [](TStFattureForm& d) { return d.ButtonStampa; }}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        richieste.clear();
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        c.pulsante(d)->click();
        EXPECT_EQ(messaggi.texts(), QStringList{avviso});
        EXPECT_EQ(richieste.size(), 1);
    }
    // Skipped by a direct print, by an unticked box, by an invoice dated
    // before the start.
    auto nessunAvviso = [&](TStFattureForm& d) {
        richieste.clear();
        messaggi.clear();
        d.ButtonStampa->click();
        EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(richieste.size(), 1);
    };
    {
        TStFattureForm& d = dialogo(id);
        d.SenzaFTElettronica = true;
        nessunAvviso(d);
    }
    {
        TStFattureForm& d = dialogo(id);
        d.CheckGeneraFTElettronica->setChecked(false);
        nessunAvviso(d);
    }
    imposta(QStringLiteral("FTE_DataInizio"), QStringLiteral("01/01/2025"));
    nessunAvviso(dialogo(id));
}

TEST_F(FTElettronicaStampaTest, TheBoxIsRememberedPerUserWhenShown)
{
    impostazioniValide();
    const qint64 id = fattura();
    auto ricordato = [&] {
        return val(QStringLiteral("SELECT COALESCE(MAX(TESTO), '') FROM TABX WHERE NOME = 'GeneraFTElettronica' AND UTENTE = %1")
                       .arg(utente));
    };
    {
        TStFattureForm& d = dialogo(id);
        d.CheckGeneraFTElettronica->setChecked(false);
        d.FormClose();
    }
    EXPECT_EQ(ricordato(), QStringLiteral("0"));
    EXPECT_FALSE(dialogo(id).CheckGeneraFTElettronica->isChecked());
    // Not shown: the remembered choice stays.
    imposta(QStringLiteral("FTE_AbilitaFTElettroniche"), QString(), true);
    {
        TStFattureForm& d = dialogo(id);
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
    const qint64 prima = val(QStringLiteral("SELECT GEN_ID(PROGRESSIVOFTELETTRONICACOUNTER, 0) FROM RDB$DATABASE")).toLongLong();
    TStFattureForm& d = dialogo(id);
    d.GestisciFTElettronica();
    // The fixture's company lacks what the file needs: a blocking refusal,
    // recorded, under the progressive taken before.
    ASSERT_FALSE(messaggi.texts().isEmpty());
    EXPECT_TRUE(messaggi.texts().first().startsWith(QStringLiteral("Export fattura elettronica non consentito:\n\n- ")))
        << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_ERRORE_GEN|%2|1|-1").arg(prima + 1).arg(utente));
    EXPECT_FALSE(d.FTElettronicaElaborata);
    EXPECT_EQ(d.LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica non generata a causa di un errore"));
    EXPECT_TRUE(QFileInfo(cartella.path() + QStringLiteral("/2024/07")).isDir());
    // Again with the regeneration box: the same progressive, one more run.
    messaggi.clear();
    d.CheckRigeneraFTElettronica->setChecked(true);
    d.GestisciFTElettronica();
    EXPECT_EQ(colonneFTE(id), QStringLiteral("%1|XML_ERRORE_GEN|%2|2|-1").arg(prima + 1).arg(utente));
}

TEST_F(FTElettronicaStampaTest, AnExistingFileIsKeptAndAMissingOneAdvised)
{
    impostazioniValide();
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
        QFile::remove(file);
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<xml/>");
        }
        const qint64 id = fattura();
        sql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = 77, STATUSGENINVFTELETTRONICA = '%1', "
                           "LIVELLORIPETIZIONEEXPXML = 1 WHERE ID = %2")
                .arg(QLatin1String(c.stato))
                .arg(id));
        const QString prima = colonneFTE(id);
        TStFattureForm& d = dialogo(id);
        messaggi.clear();
        d.GestisciFTElettronica();
        EXPECT_EQ(messaggi.texts(), *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList());
        EXPECT_EQ(colonneFTE(id), prima);
        if (c.file) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("<xml/>"));
        }
    }
}

} // namespace
