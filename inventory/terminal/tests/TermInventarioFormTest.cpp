// The terminal inventory on a counting archive: the barcode look-up, what
// each count writes, the configuration checks, the last sale's colouring,
// the label page (pack quantity, template, jobs, refusals) and the open
// orders page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "framework/context/TabXForm.h"
#include "framework/db/StrutturaDB.h"
#include "inventory/terminal/TermInventarioForm.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/etichette/StampanteEtichette.h"

using testing_support::ArchivioConteggi;
using warf::TTermInventarioForm;
namespace ti = warf::terminale_inventario;

namespace {

// Each label sent, as the printer received it.
struct Etichetta {
    QString stampante, modello, id, descrizione, qfc;
    bool data;
};
// The fake printers are created through a registered factory and have no link to the test, so they
// reach its list through this pointer. While it is null, labels are not recorded.
std::vector<Etichetta>* g_etichette = nullptr;

// Takes the place of the label printer: thermal printing is recorded and reported as done, so no
// device or template file is needed.
class StampanteFinta : public warf::TStampanteEtichetteArticolo {
public:
    using TStampanteEtichetteArticolo::TStampanteEtichetteArticolo;
    void RitornaStampanti(QStringList&) override {}
    bool StampaSuTermica(const QString& s, const QString& m, const QString& id, bool d) override
    {
        // Description and pack quantity are no arguments of the call but members of the printer
        // object, read here as they stand when the label is sent.
        if (g_etichette) g_etichette->push_back({s, m, id, DescrizioneArticolo, QFC, d});
        return true;
    }
    // This other way of printing reports failure and records nothing, so labels sent through it
    // would be missed by the tests' counts.
    bool StampaEtichettaArticolo(const QString&, const QString&, const QString&, bool) override { return false; }
    void ElencoVariabiliEtichetta(QStringList&) override {}
};

// Holds the archive, the form under test and the labels it sent. Its helpers act as the operator
// does, with a scan or a typed quantity, and read back what was written.
class Terminale : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        a.Impostazioni();
        a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("1"));
        // The factory is registered before a form is opened, so the form gets the fake one when it
        // asks for a printer.
        warf::RegistraStampanteEtichette(
            [](QObject* owner, warf::TDataModuleWarf*) { return new StampanteFinta(owner); });
        g_etichette = &etichette;
    }
    void TearDown() override
    {
        // The form goes first, while the printer factory and the label list it may use are still
        // in place. The globals are then cleared so the next test starts without them.
        f.reset();
        warf::RegistraStampanteEtichette({});
        g_etichette = nullptr;
    }
    // Opens a new form on the archive and drops the one before, so a reference from an earlier
    // call is no longer valid. Tests that change the configuration do so before calling it.
    TTermInventarioForm& apri()
    {
        f = std::make_unique<TTermInventarioForm>(a.Modulo());
        f->show();
        return *f;
    }
    // A scan: the code typed into the barcode field and Enter.
    void scansiona(const QString& barcode)
    {
        f->Articolo_EditBarcode->setText(barcode);
        QTest_invio(f->Articolo_EditBarcode);
    }
    // Emits the signal directly, so the field needs neither the focus nor a real key event.
    static void QTest_invio(QLineEdit* e) { emit e->returnPressed(); }
    // A whole count, from the scan to Enter in the quantity. An article already counted first
    // shows the confirmation page, which is answered with yes. A failed ASSERT leaves only this
    // helper, and the test goes on after it.
    void conta(const QString& barcode, const QString& quantita)
    {
        scansiona(barcode);
        if (f->Stato() == TTermInventarioForm::Conferma) f->Conferma_ButtonSi->click();
        ASSERT_EQ(f->Stato(), TTermInventarioForm::Quantita) << barcode.toStdString();
        f->Quantita_EditQta->setText(quantita);
        QTest_invio(f->Quantita_EditQta);
    }
    // The adjustments of an article in the order written, such as "RN:2 RP:1". Other causals, such
    // as those that loaded the stock, are left out, and no adjustment gives an empty text.
    QString rettifiche(const QString& codice)
    {
        return a.scalare(QStringLiteral("SELECT COALESCE(LIST(CAUSALE || ':' || CAST(QUANTITA AS INTEGER), ' '), '') FROM (SELECT * FROM "
                                        "MOVMAG WHERE CODICEARTICOLO = :C AND CAUSALE IN ('RN', 'RP') ORDER BY ID)"),
                         {{"C", codice}});
    }
    // Counts the log rows of a code over all its extensions.
    int righeLog(const QString& codice)
    {
        return a.scalare(QStringLiteral("SELECT COUNT(*) FROM LOGINVENTARIO WHERE CODICEARTICOLO = :C"), {{"C", codice}})
            .toInt();
    }
    // Adds an article and, unless the stock is zero, its load. Callers run Ricalcola afterwards,
    // once for all their articles.
    void articolo(const QString& codice, const QString& est, double stock)
    {
        a.Articolo(codice, est);
        if (stock != 0) a.Giacenza(codice, stock, est);
    }
    // The rows of the choice list as "code/extension", in the order shown.
    QStringList lista() const
    {
        QStringList r;
        for (int i = 0; i < f->SceltaArt_Grid->rowCount(); ++i)
            r << f->SceltaArt_Grid->item(i, 0)->text() + QLatin1Char('/') + f->SceltaArt_Grid->item(i, 1)->text();
        return r;
    }

    // Declared before the form, so the archive outlives it when members are destroyed.
    ArchivioConteggi a;
    std::unique_ptr<TTermInventarioForm> f;
    std::vector<Etichetta> etichette;
    plat::ScriptedMessages messaggi;
};

TEST(TerminaleFunzioni, StarCodePackQuantityTemplateAndOrderLine)
{
    // Only five digits ending in zero are converted: "12340" loses its last digit and becomes
    // "STAR-1234". Another last digit, another length or a letter gives an empty text.
    EXPECT_EQ(ti::ConvertiCodiceStar("12340"), "STAR-1234");
    for (const char* no : {"12345", "1234", "123400", "A2340", ""}) EXPECT_EQ(ti::ConvertiCodiceStar(no), "") << no;

    struct Qcf {
        const char *note, *attuale, *atteso;
    };
    // The first two columns are the article's note and the value now in the field. A number after
    // the tag wins, even with text behind it. An unreadable one keeps the field's value, or gives
    // 1 if that is empty. Zero and a missing tag with "0" in the field also end as 1.
    for (const Qcf& c : std::vector<Qcf>{{"*QCF: 12 pezzi", "", "12"},
                                         {"riga\r\n*QCF: 6\r\naltro", "3", "6"},
                                         {"*QCF: dodici", "5", "5"},
                                         {"*QCF: dodici", "", "1"},
                                         {"*QCF: 0", "4", "1"},
                                         {"nessun tag", "0", "1"}})
        EXPECT_EQ(ti::QtaConfDaNote(c.note, c.attuale), c.atteso) << c.note;

    // The length of the code picks the template: 13 characters still take the "13" one, 14 need
    // the "20" one. The first argument is the kind, and kind 2 is expected without a length in its
    // name.
    EXPECT_EQ(ti::ModelloEtichetta(0, 13), "StEticArt13.TXT");
    EXPECT_EQ(ti::ModelloEtichetta(0, 14), "StEticArt20.TXT");
    EXPECT_EQ(ti::ModelloEtichetta(1, 14), "StEtic2Art20.TXT");
    EXPECT_EQ(ti::ModelloEtichetta(2, 3), "StEtic3Art.TXT");
    // Kind 3 has no template. The empty name is what later leads to no label at all.
    EXPECT_EQ(ti::ModelloEtichetta(3, 3), "");

    int n = 0;
    EXPECT_TRUE(ti::Intero("7", n));
    EXPECT_EQ(n, 7);
    // Decimals are refused with comma and with point, and so are empty text and exponents.
    for (const char* no : {"2,5", "2.5", "", "x", "1e3"}) EXPECT_FALSE(ti::Intero(no, n)) << no;

    // The number is cut or filled to four characters: "12345" gives "1234" and "7" gets three
    // blanks. The quantity is aligned right in three. A line break in the name becomes one blank
    // before the cut to nine characters, hence "Rossi Mar".
    EXPECT_EQ(ti::RigaRiepilogo(QDate(2025, 3, 5), "12345", 3, "Rossi\r\nMario SpA"), "05/03/25 1234 Q:   3 Rossi Mar");
    EXPECT_EQ(ti::RigaRiepilogo(QDate(2025, 3, 5), "7", 2.5, "Bianchi\nsrl"), "05/03/25 7    Q: 2,5 Bianchi s");
}

TEST_F(Terminale, BarcodeLookUpExactPartOrStar)
{
    // Code and extension read together give "ABC12", while "ABC" alone is also the start of that
    // one: the two scans must select different articles.
    articolo("ABC", "12", 3);
    articolo("ABC", "", 2);
    articolo("STAR-1234A", "", 4);
    articolo("STAR-1234B", "", 0);
    articolo("UNICO", "S", 0);
    articolo("UNICO", "M", 1);
    articolo("ZZA1", "", 0);
    articolo("ZZA2", "", 0);
    a.Ricalcola();
    TTermInventarioForm& w = apri();
    EXPECT_EQ(w.size(), warf::terminale::DimensioneClient(w.DM()->CoefficienteTerminalino()));

    struct Caso {
        const char* barcode;
        int stato;
        QStringList lista;         // the article list, or the article selected
        bool promemoria;
        QString errore;
    };
    const QString nessuno = QStringLiteral("Il barcode \"NIENTE\" non corrisponde a nessun articolo");
    const QString senza = QString::fromUtf8("Il barcode \"ZZA\" trova corrispondenza come substring di 1 o più "
                                            "articoli ma nessuno di questi con quantità presente");
    // An exact match goes straight to the quantity, even if the text is also part of another code.
    // "NICO" is only a part of UNICO, so it opens the list, with M before S though S was added
    // first. STAR-1234B has no stock and is left out.
    const std::vector<Caso> casi{
        {"ABC12", TTermInventarioForm::Quantita, {"ABC/12"}},
        {"ABC", TTermInventarioForm::Quantita, {"ABC/"}},
        {"12340", TTermInventarioForm::SceltaArt, {"STAR-1234A/"}, true},
        {"NICO", TTermInventarioForm::SceltaArt, {"UNICO/M", "UNICO/S"}},
        {"ZZA", TTermInventarioForm::Errore, {}, false, senza},
        {"NIENTE", TTermInventarioForm::Errore, {}, false, nessuno},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.barcode);
        // Each case starts again from the barcode page, whatever page the last one ended on.
        w.SettaSituazione(TTermInventarioForm::Articolo);
        scansiona(c.barcode);
        // The field is emptied by the scan, so the next barcode is not appended to this one.
        EXPECT_TRUE(w.Articolo_EditBarcode->text().isEmpty());
        ASSERT_EQ(w.Stato(), c.stato);
        if (c.stato == TTermInventarioForm::Quantita)
            EXPECT_EQ(QStringList{w.Selezionato.Codice + QLatin1Char('/') + w.Selezionato.Estensione}, c.lista);
        if (c.stato == TTermInventarioForm::SceltaArt) {
            EXPECT_EQ(lista(), c.lista);
            // The reminder belongs to the converted star code only; an ordinary partial match
            // shows the list without it.
            EXPECT_EQ(w.SceltaArt_LabelPromemoria->isVisible(), c.promemoria);
        }
        if (c.stato == TTermInventarioForm::Errore) {
            EXPECT_EQ(w.MessaggioErrore(), c.errore);
            // An unknown barcode offers the label page as a second way out, unlike the errors of
            // quantity and configuration.
            EXPECT_TRUE(w.ErroreConEtichetta());
            w.PaginaErrore->ButtonOk->click();
            EXPECT_EQ(w.Stato(), TTermInventarioForm::Articolo);
            // The focus has to return to the barcode field, or the next scan would go elsewhere.
            EXPECT_EQ(w.focusWidget(), w.Articolo_EditBarcode);
        }
    }
    // The list's "Conferma" takes the row chosen.
    w.SettaSituazione(TTermInventarioForm::Articolo);
    scansiona("NICO");
    // Rows count from zero, so row 1 is UNICO with extension S.
    w.SceltaArt_Grid->selectRow(1);
    w.SceltaArt_ButtonConferma->click();
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Quantita);
    EXPECT_EQ(w.Selezionato.Estensione, "S");
    EXPECT_EQ(w.Quantita_LabelArticolo->text(), "UNICO   S");
    // Escape goes back as the page's back button does.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to the quantity field, not to the window, because that is where the focus is
    // on this page.
    QApplication::sendEvent(w.Quantita_EditQta, &esc);
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Articolo);
    // Goes back to the quantity page, so that the picture shows an article.
    scansiona("NICO");
    w.SceltaArt_Grid->selectRow(1);
    w.SceltaArt_ButtonConferma->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    testing_support::saveScreenshot(&w, "TermInventarioForm_Quantita");
}

TEST_F(Terminale, CountsWriteTheLogAndTheAdjustmentTheyCallFor)
{
    // Stocks of 5, 5 and -2: one for a count that agrees, one for counts that differ, one for the
    // quantity proposed below zero.
    articolo("C5", "", 5);
    articolo("C3", "", 5);
    articolo("NEG", "", -2);
    a.Ricalcola();
    TTermInventarioForm& w = apri();

    conta("C5", "5");
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Articolo);
    // A count equal to the stock is still logged, but there is nothing to adjust.
    EXPECT_EQ(righeLog("C5"), 1);
    EXPECT_EQ(rettifiche("C5"), "");

    scansiona("C3");
    EXPECT_EQ(w.Quantita_EditQta->text(), "5") << "a first count proposes the stock";
    EXPECT_EQ(w.Quantita_LabelQtaPres->text(), "5");
    w.Quantita_EditQta->setText("3");
    w.Quantita_ButtonConferma->click();
    // Counting 3 where 5 are present takes out the difference of 2, and the stock becomes 3.
    EXPECT_EQ(rettifiche("C3"), "RN:2");
    EXPECT_EQ(a.Presente("C3").toDouble(), 3);

    // Counted again: asked first, "No" back to the barcode, writes nothing.
    scansiona("C3");
    ASSERT_EQ(w.Stato(), TTermInventarioForm::Conferma);
    w.Conferma_ButtonNo->click();
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Articolo);
    EXPECT_EQ(righeLog("C3"), 1);
    conta("C3", "1");
    // A further count adds to the earlier ones: 3 + 1 = 4 against a stock of 3 calls for an
    // increase of 1.
    EXPECT_EQ(rettifiche("C3"), "RN:2 RP:1");
    // Adding 0 leaves the total at 4, equal to the stock by now: a third log row but no new
    // adjustment.
    conta("C3", "0");
    EXPECT_EQ(rettifiche("C3"), "RN:2 RP:1");
    EXPECT_EQ(righeLog("C3"), 3);
    EXPECT_EQ(a.scalare("SELECT LIST(CAST(QUANTITARILEVATATOTALE AS INTEGER), ' ') FROM (SELECT * FROM LOGINVENTARIO "
                        "WHERE CODICEARTICOLO = 'C3' ORDER BY ID)"),
              "3 4 4");
    // Counts only rows with every descriptive field filled as expected. The four are one of C5 and
    // three of C3.
    const QString propri = a.scalare("SELECT COUNT(*) FROM LOGINVENTARIO WHERE NR_MAGAZZINO = 1 AND DATA = CURRENT_DATE "
                                     "AND ORA IS NOT NULL AND NOMEINVENTARIO = 'INV 2025' AND OPERATORE = :U",
                                     {{"U", a.utente}});
    EXPECT_EQ(propri, "4");

    // Wrong input keeps what was typed and writes nothing.
    scansiona("NEG");
    EXPECT_EQ(w.Quantita_EditQta->text(), "1") << "stock below zero proposes 1";
    const int prima = righeLog("NEG");
    // A decimal and an empty quantity have messages of their own. Both are tried on the same
    // article without scanning it again, since the error page must return to it.
    for (const auto& [testo, errore] : std::vector<std::pair<QString, QString>>{
             {"2,5", QString::fromUtf8("Impostare una quantità valida")}, {"", QString::fromUtf8("Impostare una quantità")}}) {
        w.Quantita_EditQta->setText(testo);
        QTest_invio(w.Quantita_EditQta);
        ASSERT_EQ(w.Stato(), TTermInventarioForm::Errore);
        EXPECT_EQ(w.MessaggioErrore(), errore);
        EXPECT_FALSE(w.ErroreConEtichetta());
        w.PaginaErrore->ButtonOk->click();
        EXPECT_EQ(w.Stato(), TTermInventarioForm::Quantita);
        EXPECT_EQ(w.Quantita_EditQta->text(), testo);
        // The article is still selected after the error, so the operator can correct the quantity
        // alone.
        EXPECT_EQ(w.Selezionato.Codice, "NEG");
    }
    EXPECT_EQ(righeLog("NEG"), prima);
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(Terminale, ConfigurationChecksOpenOnTheErrorPageWhoseOkCloses)
{
    struct Caso {
        const char *chiave, *valore, *messaggio;
    };
    // Settings are not restored between cases, so the later ones still carry the earlier faults.
    // The newest fault is the one reported: the inventory name is checked before the causal, and
    // the causal before the warehouse.
    const std::vector<Caso> casi{
        {"TermInventario_NrMagazzino", "2",
         "Si prega di settare il MAGAZZINO CORRENTE dell'utente con il valore previsto dalle impostazioni inventario "
         "corrente"},
        {"CausaleRettificheIncremento", "", "Manca l'impostazione della causale di rettifica magazzino (incremento)"},
        {"NomeInventario", "", "Manca l'impostazione del nome inventario"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        a.tabx(c.chiave, c.valore);
        // Opened anew for each case, since the page shown at the start depends on the settings
        // found then.
        TTermInventarioForm& w = apri();
        EXPECT_FALSE(w.CheckConfigurazione());
        EXPECT_EQ(w.Stato(), TTermInventarioForm::Errore);
        EXPECT_EQ(w.MessaggioErrore(), QString::fromUtf8(c.messaggio));
        EXPECT_FALSE(w.ErroreConEtichetta());
        w.PaginaErrore->ButtonOk->click();
        // Here OK closes the whole terminal, while after a wrong quantity it goes back to the
        // page.
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(Terminale, LastSaleDateAndItsColour)
{
    a.tabx("UltimaVendita_AbilitaTerm", "1");
    // Only movements with causal SV count as sales, so the purchases with CA below must not supply
    // the date. The threshold is six months.
    a.tabx("UltimaVendita_Causali", "SV");
    a.tabx("UltimaVendita_MesiSoglia", "6");
    // All dates are counted from today, so the ages compared with the threshold stay the same
    // whenever the test runs.
    const QDate oggi = QDate::currentDate();
    for (const char* c : {"NOSALE", "NUOVO", "VECCHIO", "RECENTE"}) a.Articolo(c);
    a.Giacenza("NOSALE", 2);
    a.movimento({"NUOVO", "CA", oggi.addDays(-20), 3, 1});
    a.movimento({"NUOVO", "SV", oggi.addDays(-10), 1, 1});
    a.movimento({"VECCHIO", "CA", oggi.addMonths(-9), 1, 1});
    a.movimento({"VECCHIO", "SV", oggi.addMonths(-8), 1, 1});
    a.movimento({"RECENTE", "CA", oggi.addMonths(-2), 1, 1});
    a.movimento({"RECENTE", "SV", oggi.addMonths(-1), 1, 1});
    a.Ricalcola();
    // These two are given a count of zero under the current inventory, so they pass through the
    // confirmation page. Their stock is zero as well, one piece bought and one sold.
    for (const char* c : {"VECCHIO", "RECENTE"})
        a.esegui("INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, DATA, CODICEARTICOLO, NR_MAGAZZINO, QUANTITARILEVATA) "
                 "VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER, 1), 'INV 2025', CURRENT_DATE, :C, 1, 0)",
                 {{"C", c}});
    TTermInventarioForm& w = apri();
    // isHidden is asked rather than isVisible, because the page holding the label is not shown yet
    // and isVisible would be false in any case.
    ASSERT_FALSE(w.Quantita_LabelUV->isHidden());
    struct Caso {
        const char* codice;
        QDate data;
        int colore;
    };
    // Expected colours: 0 for an article never sold, with an empty date. A sale 8 months ago is
    // beyond the threshold and gives 1, one a month ago gives 2. NUOVO was sold 10 days ago but
    // stays at 0: it has 2 pieces left and no count.
    for (const Caso& c : std::vector<Caso>{{"NOSALE", QDate(), 0},
                                           {"NUOVO", oggi.addDays(-10), 0},
                                           {"VECCHIO", oggi.addMonths(-8), 1},
                                           {"RECENTE", oggi.addMonths(-1), 2}}) {
        SCOPED_TRACE(c.codice);
        w.SettaSituazione(TTermInventarioForm::Articolo);
        scansiona(c.codice);
        if (w.Stato() == TTermInventarioForm::Conferma) w.Conferma_ButtonSi->click();
        ASSERT_EQ(w.Stato(), TTermInventarioForm::Quantita);
        EXPECT_EQ(w.Quantita_LabelUV->text(), c.data.isValid() ? c.data.toString("dd/MM/yy") : QString());
        EXPECT_EQ(w.ColoreUltimaVendita, c.colore);
    }
    // The last article of the loop is RECENTE, so red is the background that goes with colour 2.
    EXPECT_EQ(w.Quantita_LabelUV->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(Terminale, LabelsFromTheListOrByCodeThenTheCountGoesOn)
{
    // One character more than the "13" template takes, so its labels must come from the "20" one.
    a.Articolo("ABCDEFGHIJKLMN");   // 14 characters
    a.esegui("UPDATE ANAMAG SET NOTE = 'Confezione\r\n*QCF: 12 pezzi' WHERE CODICE = 'ABCDEFGHIJKLMN'");
    a.Articolo("CORTO");
    a.esegui("UPDATE ANAMAG SET NOTE = '*QCF: dodici' WHERE CODICE = 'CORTO'");
    a.Ricalcola();
    TTermInventarioForm& w = apri();
    warf::TDataModuleWarf* dm = w.DM();

    // No printer set: refused on the error page, back to the label page.
    scansiona("GHIJK");
    ASSERT_EQ(w.Stato(), TTermInventarioForm::SceltaArt);
    w.SceltaArt_ButtonStEtic->click();
    ASSERT_EQ(w.Stato(), TTermInventarioForm::StampaEtic);
    // The pack quantity is taken from the tag in the article's note when the page opens.
    EXPECT_EQ(w.StampaEtic_EditQtaConf->text(), "12");
    EXPECT_EQ(w.StampaEtic_EditNumEtic->text(), "1");
    // Coming from the list, the article is already known and its code cannot be changed here.
    EXPECT_TRUE(w.StampaEtic_EditCodice->isReadOnly());
    w.StampaEtic_ButtonStampa->click();
    EXPECT_EQ(w.MessaggioErrore(), "Manca l'impostazione della stampante etichette");
    w.PaginaErrore->ButtonOk->click();
    EXPECT_EQ(w.Stato(), TTermInventarioForm::StampaEtic);
    EXPECT_TRUE(etichette.empty());

    // Three labels of the "20" template of kind 0 with the page's texts.
    ASSERT_TRUE(dm->SettaValoreTabX("StampanteEtichetteArt", "Zebra,raw,usb", true));
    ASSERT_TRUE(dm->SettaValoreTabX("RiportaDataEtichetteArt", "1", true));
    w.StampaEtic_EditNumEtic->setText("3");
    w.StampaEtic_MemoDescrizione->setPlainText("Maglia blu");
    // Enter in the number of labels prints as the button does, and sends one job for each label.
    QTest_invio(w.StampaEtic_EditNumEtic);
    ASSERT_EQ(etichette.size(), 3u);
    for (const Etichetta& e : etichette) {
        EXPECT_EQ(e.stampante, "Zebra,raw,usb");
        EXPECT_TRUE(e.modello.endsWith("/Report/StEticArt20.TXT")) << e.modello.toStdString();
        // The label is tied to the article by its numeric id, passed as text, not by the typed
        // code.
        EXPECT_EQ(e.id, QString::number(w.Selezionato.ID));
        EXPECT_EQ(e.descrizione, "Maglia blu");
        EXPECT_EQ(e.qfc, "12");
        EXPECT_TRUE(e.data);
    }
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Quantita) << "the count goes on with the article";
    EXPECT_EQ(w.Selezionato.Codice, "ABCDEFGHIJKLMN");

    // From the error page: the article is typed; "*QCF: dodici" keeps the
    // field, "0" becomes "1"; wrong numbers are refused; kind 3 prints
    // nothing and still goes on.
    etichette.clear();
    // Kind 3 has no template, so the valid request at the end can be told from a refusal only by
    // the page that follows.
    ASSERT_TRUE(dm->SettaValoreTabX("ModelloStEtic", "3", true));
    w.SettaSituazione(TTermInventarioForm::Articolo);
    scansiona("NIENTE");
    // The second button of the error page leads to the labels. With no article selected, the code
    // is empty and open to typing.
    w.PaginaErrore->ButtonSecondo->click();
    ASSERT_EQ(w.Stato(), TTermInventarioForm::StampaEtic);
    EXPECT_FALSE(w.StampaEtic_EditCodice->isReadOnly());
    EXPECT_TRUE(w.StampaEtic_EditCodice->text().isEmpty());
    struct Rifiuto {
        const char *codice, *qta, *num, *messaggio;
    };
    // The first case lacks a code, the second has one that does not exist. The rest use a real
    // article, so the check moves on to the numbers.
    for (const Rifiuto& r : std::vector<Rifiuto>{
             {"", "1", "1", "Impostare un codice articolo"},
             {"NONCE", "1", "1", "Codice/Estensione non corrispondenti a nessun articolo in anagrafica"},
             {"CORTO", "", "1", "Impostare una quantità per confezione"},
             {"CORTO", "x", "1", "Impostare una quantità per confezione valida"},
             {"CORTO", "2", "2,5", "Impostare una quantità per confezione valida"}}) {
        w.StampaEtic_EditCodice->setText(r.codice);
        w.StampaEtic_EditQtaConf->setText(r.qta);
        w.StampaEtic_EditNumEtic->setText(r.num);
        w.StampaEtic_ButtonStampa->click();
        EXPECT_EQ(w.MessaggioErrore(), QString::fromUtf8(r.messaggio)) << r.codice << r.qta;
        w.PaginaErrore->ButtonOk->click();
        EXPECT_EQ(w.StampaEtic_EditCodice->text(), r.codice) << "what was typed stays";
    }
    // The code and the pack quantity of 2 remain from the last case, so a whole number of labels
    // makes the request valid.
    w.StampaEtic_EditNumEtic->setText("2");
    w.StampaEtic_ButtonStampa->click();
    EXPECT_TRUE(etichette.empty());
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Quantita);
    // The typed code has become the selected article, ready for its count.
    EXPECT_EQ(w.Selezionato.Codice, "CORTO");

    // The note is set on the selected article and the page entered again, because entering is what
    // works out the quantity. An unreadable tag keeps the 5, and in the next step turns 0 into 1.
    w.Selezionato.Note = "*QCF: dodici";
    w.StampaEtic_EditQtaConf->setText("5");
    w.SettaSituazione(TTermInventarioForm::StampaEtic);
    EXPECT_EQ(w.StampaEtic_EditQtaConf->text(), "5");
    w.StampaEtic_EditQtaConf->setText("0");
    w.SettaSituazione(TTermInventarioForm::StampaEtic);
    EXPECT_EQ(w.StampaEtic_EditQtaConf->text(), "1");
}

TEST_F(Terminale, OpenOrdersPageListsCustomerThenSupplierOrders)
{
    plat::Database& db = a.Connessione();
    // The archive may already have these tables, so each is created only where it is missing.
    if (!EsisteTabella("LINEE", db)) a.esegui("CREATE TABLE LINEE (NOME VARCHAR(10), TIPO VARCHAR(10))");
    if (!EsisteTabella("TIPIDOC", db))
        a.esegui("CREATE TABLE TIPIDOC (TIPODOCUMENTO VARCHAR(10), LINEA VARCHAR(10), CAUMAG VARCHAR(10))");
    // An order's causal leads to a document type, that to a line, and the line's type tells the
    // two sides apart: OC ends at ORDC for customers, OF at ORDF for suppliers.
    a.esegui("INSERT INTO LINEE (NOME, TIPO) VALUES ('LOC', 'ORDC')");
    a.esegui("INSERT INTO LINEE (NOME, TIPO) VALUES ('LOF', 'ORDF')");
    a.esegui("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, CAUMAG) VALUES ('OC1', 'LOC', 'OC')");
    a.esegui("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, CAUMAG) VALUES ('OF1', 'LOF', 'OF')");
    // The line break in the name checks that an order still takes a single line on the page.
    a.esegui("UPDATE CLIENTI SET RAGSOC = :R WHERE CODICE = 'C1'", {{"R", QStringLiteral("Rossi\r\nMario SpA")}});
    a.Articolo("ORD");
    a.Articolo("NULLA");
    a.Giacenza("ORD", 1);
    a.Ricalcola();
    // Adds an order for the article ORD. The one date serves as movement date and document date,
    // and a null customer or supplier is stored as NULL.
    auto ordine = [&](const char* cau, const QVariant& est, const QDate& d, const char* num, double q, double evasa,
                      const char* cli, const char* forn) {
        a.esegui("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITAORDINATA, "
                 "QUANTITAEVASA, QUANTITAANNULLATA, RIFDATADOC, RIFNUMDOC, CODICECLIENTE, CODICEFORNITORE) VALUES "
                 "(GEN_ID(IDMOVORDCOUNTER, 1), 1, :CAU, :D, 'ORD', :EST, :Q, :E, NULL, :D, :N, :CLI, :FOR)",
                 {{"CAU", cau}, {"EST", est}, {"D", d}, {"N", num}, {"Q", q}, {"E", evasa},
                  {"CLI", cli ? QVariant(cli) : QVariant()}, {"FOR", forn ? QVariant(forn) : QVariant()}});
    };
    // Rows without extension stored both as NULL and as empty text.
    ordine("OC", QVariant(), QDate(2025, 3, 5), "12345", 2, 0, "C1", nullptr);
    // Same date, number and customer as the row before, so the two are shown as one: 2 open plus 3
    // - 2 = 1 open gives 3.
    ordine("OC", QString(""), QDate(2025, 3, 5), "12345", 3, 2, "C1", nullptr);
    ordine("OC", QVariant(), QDate(2025, 3, 6), "9", 4, 4, "C1", nullptr);   // fulfilled
    ordine("OF", QVariant(), QDate(2025, 2, 1), "7", 10, 0, nullptr, "F1");
    TTermInventarioForm& w = apri();
    scansiona("ORD");
    ASSERT_EQ(w.Stato(), TTermInventarioForm::Quantita);
    w.Quantita_ButtonDettagli->click();
    ASSERT_EQ(w.Stato(), TTermInventarioForm::Riepilogo);
    // The order with nothing left to deliver is missing, customers come before suppliers, and an
    // empty line separates the two groups.
    EXPECT_EQ(w.Riepilogo_Memo->toPlainText(), "ORDINI CLIENTI APERTI:\n"
                                               "05/03/25 1234 Q:   3 Rossi Mar\n"
                                               "\n"
                                               "ORDINI FORNITORI APERTI:\n"
                                               "01/02/25 7    Q:  10 Fornitore");
    testing_support::saveScreenshot(&w, "TermInventarioForm_Riepilogo");
    w.Riepilogo_ButtonChiudi->click();
    // Closing the page returns to the quantity, so looking at the orders does not interrupt the
    // count.
    EXPECT_EQ(w.Stato(), TTermInventarioForm::Quantita);

    w.SettaSituazione(TTermInventarioForm::Articolo);
    scansiona("NULLA");
    w.Quantita_ButtonDettagli->click();
    // Without open orders the headings are left out too, and the page is empty.
    EXPECT_EQ(w.Riepilogo_Memo->toPlainText(), "");
}

} // namespace
