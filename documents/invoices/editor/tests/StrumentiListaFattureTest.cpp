// The invoice list page's tools: the configured external call, the import
// of a received electronic invoice from its log, the vehicle data carried
// into the notes, and the copy and paste of an invoice through the search
// library.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

#include "documents/invoices/editor/FinestreFatture.h"
#include "documents/invoices/editor/tests/ComandiFattureProva.h"
#include "framework/copypaste/IncollaXML.h"
#include "platform/ui/Clipboard.h"

using namespace warf;

namespace {

// Works the list page through its own buttons and menu actions on a test archive. The windows that
// the import opens are replaced by functions given to RegistraApertura, and modal forms are
// answered by a ModalDriver. A test writes its settings and rows first, then opens the window and
// acts, and reads the result in three places: the tables, the messages collected in messaggi and
// the list's current invoice.
class StrumentiListaFattureTest : public testing_support::ComandiFattureProva {
protected:
    void TearDown() override
    {
        // The import test registers functions that hold references to its local variables. Empty
        // ones take their place here, since a later opening would otherwise run a function whose
        // variables are gone.
        for (const QString& n : {FinestreFatture::RLogFEForn(), FinestreFatture::ImportFtXML()}) RegistraApertura(n, {});
        ComandiFattureProva::TearDown();
    }
    // The configured call "Fatture" 1 of the test hook library.
    void chiamataEsterna(const QString& funzione)
    {
        // Call this before su(): the button's caption and the function called come from these
        // settings.
        regola("ChiamateEsterneAbilitaFatture1", "1");
        regola("ChiamateEsterneDLLFatture1", "HookProva.dll");
        regola("ChiamateEsterneFunzioneFatture1", funzione);
        regola("ChiamateEsterneEtichettaFatture1", "Esporta");
    }
};

// An invoice is added behind the window's back before the click, so the record count tells whether
// the list was read again: 2 after a reload, 1 when the list is left as it was.
TEST_F(StrumentiListaFattureTest, TheExternalFunctionAnswering0ReloadsTheListOnTheInvoice)
{
    // The library on disk is a .so while the setting names a .dll. The call must find the one from
    // the other, yet its message keeps the name as configured.
    ASSERT_TRUE(inst.copyTestLibrary("HookProva.so"));
    const qint64 id = testataFattura(false, "0001");
    struct Caso {
        const char* funzione;
        int righe;
        QString messaggio;
    };
    const Caso casi[] = {{"Risposta0", 2, {}},
                         {"Risposta1", 1, {}},
                         {"Manca", 1, "Non trovata funzione Manca nel file HookProva.dll"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.funzione);
        chiamataEsterna(c.funzione);
        TFattureForm& f = su(id);
        EXPECT_EQ(f.FrameFattureEdit1_1->ButtonChiamateEsterneFatture1->text(), "Esporta");
        // Another invoice the list does not show yet.
        testataFattura(false, "0002");
        messaggi.clear();
        f.FrameFattureEdit1_1->ButtonChiamateEsterneFatture1->click();
        EXPECT_EQ(f.QueryLista.recordCount(), c.righe);
        // A reload must come back to the same invoice, not to the first row or the new one.
        EXPECT_EQ(f.IdListaCorrente(), QString::number(id));
        EXPECT_EQ(messaggi.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio});
        // Without this the next case would start with two invoices and its expected counts would
        // no longer hold.
        sql("DELETE FROM FATTURE WHERE NDOCUMENTO = '0002'");
    }
}

// The log holds the path the file had on another machine. The import keeps the bare name and looks
// under the received folder by year and month of DATADOCUMENTO: 2024-05-20 leads to 2024/05.
TEST_F(StrumentiListaFattureTest, TheListImportFindsAMovedFileAndMarksTheLogAndTheReceptionTime)
{
    const QString ricevute = inst.companyFolder() + "ricevute";
    ASSERT_TRUE(QDir().mkpath(ricevute + "/2024/05"));
    QFile file(ricevute + "/2024/05/IT01234567890_00042.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough, as the function standing in for the import window takes its name
    // and never reads it.
    file.close();
    regola("FTE_PercorsoRicevute", ricevute);
    sql("INSERT INTO LOGFEFORN (ID, DATADOCUMENTO, NOMEFILEXML, RECEPTION_TIME) VALUES "
        "(5, '2024-05-20', 'C:\\Fatture\\IT01234567890_00042.xml', '2024-05-21T09:15:42.000+02:00')");
    sql("INSERT INTO LOGFEFORN (ID, DATADOCUMENTO, NOMEFILEXML) VALUES (6, '2024-04-02', 'IT9_1.xml')");
    const qint64 creata = testataFattura(true, "A/42");
    QString logScelto = "5";
    QStringList importati;
    // logScelto is captured by reference, so assigning "6" later makes the same function choose
    // the other log row.
    RegistraApertura(FinestreFatture::RLogFEForn(), [&](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori[QStringLiteral("IDLog")] = logScelto;
    });
    RegistraApertura(FinestreFatture::ImportFtXML(), [&](TRichiestaApertura& r) {
        importati << r.Valori[QStringLiteral("NomeFile")].toString();
        r.Scelto = true;
        r.Valori[QStringLiteral("IDFattura")] = creata;
    });
    TFattureForm& f = finestra(true);
    f.FrameFattureEdit1_1->ButtonImportXMLLista->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(importati, QStringList{ricevute + "/2024/05/IT01234567890_00042.xml"});
    EXPECT_EQ(val("SELECT IDFATTURAVELMORA FROM LOGFEFORN WHERE ID = 5"), QString::number(creata));
    // The offset is dropped, not applied: 09:15:42+02:00 is stored as 09:15:42 and not as
    // 07:15:42.
    EXPECT_EQ(campo(true, creata, "CAST(RECEPTION_TIME AS VARCHAR(24))"), "2024-05-21 09:15:42.0000");
    EXPECT_EQ(f.IdListaCorrente(), QString::number(creata));

    // A file that is nowhere ends the import.
    logScelto = "6";
    // Emptied so that a list still empty after the click proves the import window was not asked
    // for.
    importati.clear();
    f.FrameFattureEdit1_1->ButtonImportXMLLista->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"File \"" + ricevute + "/2024/04/IT9_1.xml\" non trovato"});
    EXPECT_TRUE(importati.isEmpty());
    EXPECT_EQ(val("SELECT COALESCE(IDFATTURAVELMORA, 0) FROM LOGFEFORN WHERE ID = 6"), "0");
}

TEST_F(StrumentiListaFattureTest, VehicleDataGoIntoTheNotesOnceAndANameTheRowLacksIsSkipped)
{
    regola("AbilitaGestioneVeicoli", "1");
    // The setting gives one field name a line. The padded name is trimmed, the blank line and the
    // name that is no field of the vehicle row are passed over, and TARGA adds nothing while it is
    // empty.
    regola("DatiVeicoloPassareAutoM", " TELAIO \n\nCOLORE''); DELETE FROM FATTURE; --\nTARGA");
    sql("INSERT INTO VEICOLI (CODICEVEICOLO, CODICECLIENTE, TELAIO) VALUES ('V1', '1000', 'ZFA123')");
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET CODICEVEICOLO = 'V1', KM = 8200 WHERE ID = %1").arg(id));
    TFattureForm& f = su(id);
    f.RibaltaDatiVeicoliAutoM();
    EXPECT_EQ(campo(false, id, "NOTE").toStdString(), "telaio: ZFA123\r\nKm: 8200");
    // A second run finds its lines already in the notes and adds none, so the command can be
    // repeated.
    f.RibaltaDatiVeicoliAutoM();
    EXPECT_EQ(campo(false, id, "NOTE").toStdString(), "telaio: ZFA123\r\nKm: 8200") << "again nothing";
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // Notes already there get a full stop first; a quote is stored as "´".
    sql(QStringLiteral("UPDATE FATTURE SET NOTE = 'Consegna a mano', KM = 0 WHERE ID = %1").arg(id));
    // The doubled quote is SQL for AB'12. KM is now 0, which leaves the kilometre line out of the
    // result.
    sql("UPDATE VEICOLI SET TARGA = 'AB''12'");
    f.RibaltaDatiVeicoliAutoM();
    EXPECT_EQ(campo(false, id, "NOTE").toStdString(), "Consegna a mano.\r\ntelaio: ZFA123\r\ntarga: AB\u00B412");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// Two rounds on one purchase invoice: a paste that needs a line and has none, then a full copy and
// paste. The original is given registration and delivery note references first, so that their
// absence from the copy means something.
TEST_F(StrumentiListaFattureTest, APastedPurchaseInvoiceForgetsTheOriginalsNotesAndRegistration)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + "/Azinel.so", inst.programFolder() + "Azinel.so"));
    const qint64 id = testataFattura(true, "A/7", QDate(2024, 3, 5));
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 2, 10);
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET DADDT = 1, RIFDDTCAR = 44, NUMERATA = 1 WHERE CODICEFATTURA = %1").arg(id));
    sql(QStringLiteral("UPDATE FATTURECAR SET IDPNOTA = 9, CODICEINTREGISTRDOC = '9', REGISTRATO = '1' WHERE ID = %1").arg(id));
    // The settings are read as a window starts.
    regola("TipoDuplicazioneDoc", "1");
    TFattureForm& uno = su(id, true);
    uno.FrameFattureEdit1_1->ComboLinea->setCurrentIndex(-1);
    {
        // Any form that opened would be cancelled and counted, so 0 shows that the paste stopped
        // before showing one.
        plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
        uno.FrameFattureEdit1_1->Incollafatturainritaglio1->trigger();
        EXPECT_EQ(d.driven(), 0);
    }
    EXPECT_EQ(messaggi.texts(), QStringList{"È necessario indicare la linea"});
    EXPECT_EQ(val("SELECT COUNT(*) FROM FATTURECAR"), "1");

    regola("TipoDuplicazioneDoc", "0");
    TFattureForm& f = su(id, true);
    f.FrameFattureEdit1_1->Copiafatturainritaglio1->trigger();
    TXMLCopiaType copia = GetCopia(plat::clipboardText());
    ASSERT_FALSE(copia.IsNull());
    EXPECT_EQ(copia.TabellaMaster(), "FATTURECAR");
    EXPECT_EQ(copia.TabelleDettagli().Get(0).Nome(), "RIGHEFATTURECAR");
    // These fields are already emptied in the copied XML, so the paste has no value of theirs to
    // carry over.
    for (const char* c : {"PROGRESSIVOFTELETTRONICA", "STATUSGENINVFTELETTRONICA", "LIVELLOINVIOESTERNO", "IDPNOTA"})
        EXPECT_TRUE(plat::clipboardText().contains(QStringLiteral("<Nome>%1</Nome><Valore/>").arg(c))) << c;

    messaggi.clear();
    {
        plat::ModalDriver d([](plat::Form& w) {
            if (auto* ok = w.findChild<QPushButton*>(QStringLiteral("ButtonOk"))) ok->click();
        });
        f.FrameFattureEdit1_1->Incollafatturainritaglio1->trigger();
        EXPECT_EQ(d.driven(), 1);
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    const QString nuova = val("SELECT MAX(ID) FROM FATTURECAR");
    // If nothing was pasted, MAX(ID) would still be the original and the checks below would read
    // the wrong invoice.
    ASSERT_NE(nuova, QString::number(id));
    // The document number is kept as it was, while the registered mark returns to 0 and both
    // accounting references to null, shown here as "-".
    EXPECT_EQ(campo(true, nuova.toLongLong(), "NDOCUMENTO || '|' || REGISTRATO || '|' || COALESCE(IDPNOTA, '-') || '|' || "
                                              "COALESCE(CODICEINTREGISTRDOC, '-')"),
              "A/7|0|-|-");
    EXPECT_EQ(val("SELECT DADDT || '|' || COALESCE(RIFDDTCAR, '-') || '|' || COALESCE(NUMERATA, '-') FROM RIGHEFATTURECAR "
                  "WHERE CODICEFATTURA = " + nuova),
              "0|-|-");
    EXPECT_EQ(val(QStringLiteral("SELECT DADDT || '|' || RIFDDTCAR FROM RIGHEFATTURECAR WHERE CODICEFATTURA = %1").arg(id)),
              "1|44")
        << "the original keeps its own";
    EXPECT_TRUE(f.Posiziona(nuova.toLongLong()));
}

} // namespace
