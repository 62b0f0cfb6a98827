// The finished-product wizard on a real archive: its checks in order, the
// rows it writes, import mode, a failing insert that stores nothing, and
// the values it remembers.
#include <gtest/gtest.h>

#include "articles/bom/WizardDistELavForm.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

// googletest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace that holds QString; a failed comparison then prints the text in quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Members are built in declaration order: the temporary state home comes before the archive and is
// destroyed after it, so the archive never outlives the folder. The constructor then adds the rows
// that the wizard's lookups need.
struct Wizard {
    Wizard() : a(true)
    {
        plat::setLibraryFormats();
        a.dichiaraTabelleVicine();
        // Lavorazione 5 and, below, VAT code 22 are the values apri() fills in. The cases that
        // expect "non esiste" use 6 and 10, so adding those rows here would break them.
        a.exec("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('5', 'Taglio')");
        a.exec("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (22, 22, 'Iva 22')");
    }
    TDataModuleWarf* dm()
    {
        // The module is created on first use and its slot kept, so all the forms opened in one
        // test work on the same data module.
        if (!slot) slot = a.modulo();
        return a.dm(slot);
    }
    // The wizard on VITE M6 filled to pass every check.
    std::unique_ptr<TWizardDistELavForm> apri(const QString& componente = "VITE M6")
    {
        auto w = std::make_unique<TWizardDistELavForm>(nullptr, dm(), componente, "Vite");
        w->EditCodice->setText("PF1");
        w->EditDescrizione->setText("Prodotto uno");
        w->EditCodIVA->setText("22");
        w->EditUDM->setText("PZ");
        // The decimal comma is part of what is tested: "1,5" has to reach INFO4 as 1.5000, and
        // "12,50" has to reach PREZZOVENDITA as 12.5000.
        w->EditSogliaAvviamento->setText("1,5");
        w->EditCodiceAvviamento->setText("DADO M6");
        w->EditLavorazione->setText("5");
        w->EditPrezzoVendita->setText("12,50");
        return w;
    }
    QString q(const QString& s) { return a.sql(s); }
    testing_support::TempStateHome stato;
    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    TDataModuleBase** slot = nullptr;
};

} // namespace

TEST(WizardDistELav, TheChecksComeInOrderAndFocusTheirField)
{
    Wizard x;
    auto w = x.apri();
    struct Caso {
        std::function<void(TWizardDistELavForm&)> cambia;
        const char* messaggio;
    };
    // Apart from the first, each case spoils a single field of a form that would otherwise pass.
    // The first clears both codes and expects only the component's message, which fixes the order
    // of those two checks. QLineEdit cuts text to its maxLength, so the limit is raised before an
    // over-long value is set; 16, 51 and 3 characters are each one over the limit named in the
    // message.
    const std::vector<Caso> casi = {
        {[](auto& f) { f.EditCodiceComponente->clear(); f.EditCodice->clear(); }, "Attenzione: manca il Codice componente di partenza"},
        {[](auto& f) { f.EditCodice->clear(); }, "Attenzione: manca il Nome prodotto finito"},
        {[](auto& f) { f.EditCodice->setMaxLength(30); f.EditCodice->setText(QString(16, 'P')); }, "Attenzione: il Nome prodotto finito supera i 15 caratteri"},
        {[](auto& f) { f.EditDescrizione->setMaxLength(60); f.EditDescrizione->setText(QString(51, 'd')); }, "Attenzione: la Descrizione supera i 50 caratteri"},
        {[](auto& f) { f.EditCodIVA->setText("2a"); }, "Attenzione: il Codice IVA non esiste"},
        {[](auto& f) { f.EditUDM->setMaxLength(5); f.EditUDM->setText("PZZ"); }, "Attenzione: l'UDM supera i 2 caratteri"},
        {[](auto& f) { f.EditSogliaAvviamento->setText("uno"); }, "Attenzione: la Soglia di avviamento deve essere un valore numerico valido"},
        {[](auto& f) { f.EditLavorazione->clear(); }, "Attenzione: manca la Lavorazione"},
        {[](auto& f) { f.EditLavorazione->setText("T1"); }, "Attenzione: la Lavorazione non esiste"},
        {[](auto& f) { f.EditPrezzoVendita->setText("dodici"); }, "Attenzione: il Prezzo vendita prodotto finito deve essere un valore numerico valido"},
        {[](auto& f) { f.EditCodiceComponente->setText("NESSUNO"); }, "Attenzione: il Codice componente di partenza non esiste"},
        {[](auto& f) { f.EditCodice->setText("SEDIA"); }, "Attenzione: il Codice del prodotto finito esiste già"},
        {[](auto& f) { f.EditCodiceAvviamento->clear(); }, "Attenzione: il Codice avviamento non esiste"},
        {[](auto& f) { f.EditLavorazione->setText("6"); }, "Attenzione: il Codice lavorazione non esiste"},
        {[](auto& f) { f.EditCodIVA->setText("10"); }, "Attenzione: il Codice IVA non esiste"},
    };
    for (const Caso& c : casi) {
        // A fresh form for each case keeps the previous case's change from leaking into this one.
        auto f = x.apri();
        c.cambia(*f);
        x.msg.clear();
        f->ButtonCrea->click();
        // Comparing the whole list also proves that checking stops at the first failure: a second
        // message would make the lists differ.
        EXPECT_EQ(x.msg.texts(), QStringList{c.messaggio});
        EXPECT_NE(f->modalResult(), plat::mrOk) << c.messaggio;
    }
    // The counts are taken after all the refused forms, so a row written by any one of them would
    // show here.
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM ANAMAG"), "10");
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM DISTLAV"), "0");
}

TEST(WizardDistELav, CreatesTheProductItsBillStepAndMaterialAndRemembersTheValuesForEveryone)
{
    Wizard x;
    auto w = x.apri();
    // The apostrophe is deliberate: the note is read back below with an acute accent in its place.
    w->MemoNoteArticolo->setPlainText("note d'articolo");
    w->MemoNoteLavoraz->setPlainText("tagliare");
    w->ButtonCrea->click();
    EXPECT_EQ(w->modalResult(), plat::mrOk);
    EXPECT_TRUE(x.msg.texts().isEmpty()) << x.msg.texts().join("|").toStdString();
    // In SQL a NULL operand makes the whole || concatenation NULL, so this one comparison also
    // proves that none of the listed columns was left empty.
    EXPECT_EQ(x.q("SELECT TIPOARTICOLO||'|'||DESCRIZIONE1||'|'||INFO2||'|'||INFO4||'|'||UDM||'|'||CODIVA||'|'||PREZZOVENDITA||'|'||"
                  "STATUS||'|'||IIF(DATACREAZIONE=CURRENT_DATE,'oggi','') FROM ANAMAG WHERE CODICE='PF1'"),
              "F|Prodotto uno|DADO M6|1.5000|PZ|22|12.5000|0|oggi");
    EXPECT_EQ(x.q("SELECT CAST(NOTE AS VARCHAR(50)) FROM ANAMAG WHERE CODICE='PF1'"), "note d´articolo");
    EXPECT_EQ(x.q("SELECT ESTENSIONECODICE||'|'||NRIGA||'|'||CODICECOMPONENTE||'|'||QUANTITACOMPONENTE||'|'||DESCRIZIONECOMPONENTE "
                  "FROM DISTINT WHERE CODICEARTICOLO='PF1'"),
              "0|1|VITE M6|1.00000|VITE M6");
    // The join goes through IDDISTLAV, so a material row that did not carry the new step's own ID
    // would give no result at all.
    EXPECT_EQ(x.q("SELECT L.SEQUENZA||'|'||L.CODICELAVORAZIONE||'|'||CAST(L.NOTE AS VARCHAR(20))||'|'||L.CHECKFINE||'|'||A.SEQUENZA||'|'||"
                  "A.CODICECOMPONENTE||'|'||A.QUANTITA FROM DISTLAV L JOIN DISTART A ON A.IDDISTLAV=L.ID WHERE L.CODICEARTICOLO='PF1'"),
              "1|5|tagliare|0|1|VITE M6|1.0000");
    // The threshold is remembered as it was typed, "1,5", and not in the stored form 1.5000.
    EXPECT_EQ(x.q("SELECT TESTO FROM TABX WHERE NOME='UltimaSogliaAvviamentoWizardDistELav'"), "1,5");
    // The second form is opened on another component, so the operation, the start code and the
    // step notes can only come from the remembered values.
    auto dopo = std::make_unique<TWizardDistELavForm>(nullptr, x.dm(), "DADO M6", "Dado");
    EXPECT_EQ(dopo->EditLavorazione->text() + "|" + dopo->EditCodiceAvviamento->text() + "|" + dopo->MemoNoteLavoraz->toPlainText(),
              "5|DADO M6|tagliare");
}

TEST(WizardDistELav, ImportModeAddsOnlyTheBillToAnExistingProductAndAFailedInsertStoresNothing)
{
    Wizard x;
    {
        auto w = x.apri();
        w->EditCodice->setText("SEDIA");   // exists, without a bill
        // Without this flag SEDIA would be refused as an existing code, as the checks test shows.
        // With it the article row is left alone and only the bill, step and material are added.
        w->DaImportazione = true;
        w->ButtonCrea->click();
        EXPECT_EQ(w->modalResult(), plat::mrOk);
    }
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='SEDIA'"), "1");
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO='SEDIA'"), "1");
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM DISTLAV WHERE CODICEARTICOLO='SEDIA'"), "1");

    // A component with two extensions gives two bill rows number 1.
    auto w = x.apri("MAGLIA");
    w->EditCodice->setText("PF2");
    x.msg.clear();
    w->ButtonCrea->click();
    EXPECT_NE(w->modalResult(), plat::mrOk);
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(x.msg.texts().size(), 1);
    // Only the fixed first line is compared; the text after the line break is left open.
    EXPECT_TRUE(x.msg.texts()[0].startsWith("Errore interno: impossibile completare l'operazione\n"));
    // The insert that fails is the one on the bill, yet the article row must be gone as well: the
    // creation is stored whole or not at all.
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='PF2'"), "0");
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM DISTINT WHERE CODICEARTICOLO='PF2'"), "0");

    // Import mode with a missing component creates it.
    auto n = x.apri("NUOVOCOMP");
    n->EditCodice->setText("PF3");
    n->DaImportazione = true;
    n->ButtonCrea->click();
    EXPECT_EQ(n->modalResult(), plat::mrOk);
    EXPECT_EQ(x.q("SELECT TIPOARTICOLO||'|'||DESCRIZIONE1 FROM ANAMAG WHERE CODICE='NUOVOCOMP'"), "C|Prodotto uno");
    // The new component took the product's description, and the bill row repeats it from there.
    EXPECT_EQ(x.q("SELECT DESCRIZIONECOMPONENTE FROM DISTINT WHERE CODICEARTICOLO='PF3'"), "Prodotto uno");
    // The failed creation left nothing behind for the next one to commit.
    EXPECT_EQ(x.q("SELECT COUNT(*) FROM ANAMAG WHERE CODICE='PF2'"), "0");
}
