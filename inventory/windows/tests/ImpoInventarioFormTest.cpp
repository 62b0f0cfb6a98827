// The inventory settings window: every key stored and read back, the mode
// rule, the validation and what it leaves stored, the description look-ups.
#include <gtest/gtest.h>

#include <memory>

#include "framework/context/TabXForm.h"
#include "inventory/windows/ImpoInventarioForm.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioConteggi;
using warf::TFrameImpoInventarioPar;
using warf::TImpoInventarioForm;

namespace {

// Fills the fields of the settings window, presses OK or Cancel, and then looks in TABX for what
// was stored and in the collected messages for what was refused. A save is checked twice: by
// reading the rows with SQL, and by opening a second window on the same archive to see the values
// come back. Seed rows have to go into TABX before the window is created, since it takes its
// fields from there when it opens. The archive is shared by the windows of one test, while gtest
// builds a new fixture for the next test.
class ImpoInventario : public ::testing::Test {
protected:
    void SetUp() override { plat::setLibraryFormats(); }
    // Each call builds another window on the same archive, which is how the tests see stored
    // values read back. The window is tied to `a`, so it must be destroyed before the fixture is;
    // as a local of the test body it is.
    std::unique_ptr<TImpoInventarioForm> finestra() { return std::make_unique<TImpoInventarioForm>(a.Modulo()); }
    // Reads only rows without a user, the ones shared by everybody. Qt treats a null and an empty
    // QString as equal, so a comparison with QString() passes for either.
    QString tabx(const char* nome)
    {
        return a.scalare(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = :N AND UTENTE IS NULL"),
                         {{"N", QString::fromLatin1(nome)}});
    }
    // Counts rows of every user. An unchanged count shows that nothing was inserted, but not that
    // the texts are the same, so the tests also compare values.
    int righeTabx() { return a.scalare(QStringLiteral("SELECT COUNT(*) FROM TABX")).toInt(); }

    ArchivioConteggi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(ImpoInventario, EveryKeyIsSavedAndReadBack)
{
    struct Chiave {
        const char* nome;
        const char* valore;
    };
    // What TABX must hold after OK. Check boxes are stored as "1" or "0", the radio choice as its
    // number and the warehouse as the text of the combo, so index 1 gives "2". Keys whose control
    // the test never touches, such as CercaInventarioCodice3 and ModalitaInventario, are expected
    // too, so a save has to write defaults as well.
    const Chiave chiavi[] = {
        {"NomeInventario", "INVENTARIO 2025"},
        {"NomeRettificheInventario", "RETT. INV. 2025"},
        {"CausaleRettificheDecremento", "RN"},
        {"CausaleRettificheIncremento", "RP"},
        {"ClienteRettificheDecremento", "C1"},
        {"FornitoreRettificheIncremento", "F1"},
        {"PrezzoMedioInMovInventario", "1"},
        {"CercaInventarioCodice2", "1"},
        {"CercaInventarioCodice3", "0"},
        {"InventarioElStringaFinale", "1"},
        {"InventarioElStringaIniziale", "1"},
        {"InventarioStringaIniziale", "00"},
        {"UltimoInvAnaMag_Abilita", "1"},
        {"UltimoInvAnaMag_Tipo", "1"},
        {"UltimoInvAnaMag_DataIni", "01/03/2025"},
        {"UltimoInvAnaMag_IncludiDocRettSca", "1"},
        {"UltimoInvAnaMag_IncludiDocRettCar", "0"},
        {"TermInventario_NrMagazzino", "2"},
        {"ModalitaInventario", "0"},
        {"UltimaVendita_AbilitaAnaMag", "1"},
        {"UltimaVendita_AbilitaTerm", "0"},
        {"UltimaVendita_Causali", "SV;VE"},
        {"UltimaVendita_MesiSoglia", "6"},
    };
    {
        // The inner block destroys this window before the stored values are read, so the second
        // window below cannot depend on it.
        auto f = finestra();
        TFrameImpoInventarioPar* p = f->FrameImpoInventarioPar1;
        EXPECT_EQ(p->ComboNrMagazzino->count(), 2);
        // Nothing is selected at first, a state that OK refuses in mode 0. The choice of a
        // warehouse further down is therefore needed for the save to go through.
        EXPECT_EQ(p->ComboNrMagazzino->currentIndex(), -1);
        p->EditNomeInv->setText(QStringLiteral("INVENTARIO 2025"));
        p->EditNomeRettInv->setText(QStringLiteral("RETT. INV. 2025"));
        p->EditCauRettDec->setText(QStringLiteral("RN"));
        p->EditCauRettInc->setText(QStringLiteral("RP"));
        p->EditCliRettDec->setText(QStringLiteral("C1"));
        p->EditForRettInc->setText(QStringLiteral("F1"));
        p->CheckPrezzoMedioInMovInventario->setChecked(true);
        p->CheckCercaInventarioCodice2->setChecked(true);
        p->CheckInventarioElStringaFinale->setChecked(true);
        p->CheckInventarioElStringaIniziale->setChecked(true);
        p->EditInventarioStringaIniziale->setText(QStringLiteral("00"));
        p->CheckUltimoInvAnaMag_Abilita->setChecked(true);
        p->RadioUltimoInvAnaMag_Tipo1->setChecked(true);
        // The window is never shown, so isVisible() would be false for any child. isVisibleTo(p)
        // asks whether the field would appear if the frame did.
        EXPECT_TRUE(p->EditUltimoInvAnaMag_DataIni->isVisibleTo(p));
        p->EditUltimoInvAnaMag_DataIni->setText(QStringLiteral("01/03/2025"));
        // This option is accepted only with a decrement causal, filled in above with "RN".
        p->CheckUltimoInvAnaMag_IncludiDocRettSca->setChecked(true);
        p->ComboNrMagazzino->setCurrentIndex(1);
        p->CheckUltimaVendita_AbilitaAnaMag->setChecked(true);
        p->EditUltimaVendita_Causali->setText(QStringLiteral("SV;VE"));
        p->EditUltimaVendita_MesiSoglia->setText(QStringLiteral("6"));
        f->ButtonOkClick();
    }
    // Checked before the values: a refusal would make every key below fail, and the message
    // printed here tells why.
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    for (const Chiave& c : chiavi) EXPECT_EQ(tabx(c.nome), QString::fromLatin1(c.valore)) << c.nome;

    // Read back into a new window, then stored again unchanged.
    auto f = finestra();
    TFrameImpoInventarioPar* p = f->FrameImpoInventarioPar1;
    EXPECT_EQ(p->EditNomeRettInv->text(), QStringLiteral("RETT. INV. 2025"));
    EXPECT_TRUE(p->CheckPrezzoMedioInMovInventario->isChecked());
    EXPECT_FALSE(p->CheckCercaInventarioCodice3->isChecked());
    EXPECT_TRUE(p->RadioUltimoInvAnaMag_Tipo1->isChecked());
    // Compared by text, because the text is what was stored; the index would be 1.
    EXPECT_EQ(p->ComboNrMagazzino->currentText(), QStringLiteral("2"));
    EXPECT_EQ(p->IndiceModalita(), 0);
    // The descriptions come 400 ms after a change.
    p->TimerCauRettDec.stop();
    // The look-ups are called directly, so the test needs neither a wait nor an event loop. The
    // timer is stopped first so that it cannot fire as well.
    p->DecodificaCausale(p->EditCauRettDec, p->EditDescrCauRettDec);
    p->DecodificaCliente();
    p->DecodificaFornitore();
    EXPECT_EQ(p->EditDescrCauRettDec->text(), QStringLiteral("Rettifica negativa"));
    EXPECT_EQ(p->MemoCliRettDec->text(), QStringLiteral("Cliente rettifiche"));
    EXPECT_EQ(p->MemoForRettInc->text(), QStringLiteral("Fornitore rettifiche"));
    // A second save over existing keys must update them in place. The same count together with the
    // same values rules out duplicate rows.
    const int righe = righeTabx();
    f->ButtonOkClick();
    EXPECT_EQ(righeTabx(), righe);
    for (const Chiave& c : chiavi) EXPECT_EQ(tabx(c.nome), QString::fromLatin1(c.valore)) << c.nome;
}

TEST_F(ImpoInventario, AModeOtherThanStandardDisablesItsControlsAndSavesAtOnce)
{
    // A type of 1 with no start date would be refused in mode 0. Seeding it here shows that mode 1
    // skips that check.
    a.tabx(QStringLiteral("UltimoInvAnaMag_Tipo"), QStringLiteral("1"));
    auto f = finestra();
    TFrameImpoInventarioPar* p = f->FrameImpoInventarioPar1;
    p->ImpostaModalita(1);
    // The list type is spelled out because the elements are pointers to different widget classes,
    // from which a plain braced list could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{p->ComboNrMagazzino, p->EditNomeRettInv, p->EditCauRettDec,
                                                      p->ButtonCauRettInc, p->EditCliRettDec, p->ButtonForRettInc,
                                                      p->CheckPrezzoMedioInMovInventario, p->CheckCercaInventarioCodice2,
                                                      p->EditInventarioStringaIniziale, p->GroupUltimoInventario})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // These two stay usable: mode 1 locks the adjustment, search and last-inventory settings, not
    // the inventory name or the last-sale group.
    EXPECT_TRUE(p->EditNomeInv->isEnabled());
    EXPECT_TRUE(p->GroupUltimaVendita->isEnabled());
    // No warehouse and no start date: saved all the same.
    f->ButtonOkClick();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(tabx("ModalitaInventario"), QStringLiteral("1"));
    EXPECT_EQ(tabx("TermInventario_NrMagazzino"), QString());
    auto g = finestra();
    // `p` now points into the second window. No mode is set on it before the checks, so the
    // disabled controls come from the stored value alone.
    p = g->FrameImpoInventarioPar1;
    EXPECT_EQ(p->IndiceModalita(), 1);
    EXPECT_FALSE(p->EditNomeRettInv->isEnabled());
    // Going back to mode 0 must enable the controls again in the same window, without reopening
    // it.
    p->ImpostaModalita(0);
    EXPECT_TRUE(p->ComboNrMagazzino->isEnabled());
    EXPECT_TRUE(p->GroupUltimoInventario->isEnabled());
}

TEST_F(ImpoInventario, EachRefusalWarnsAndStoresNothing)
{
    struct Caso {
        const char* nome;
        // Applied to a newly opened frame just before OK, to bring in the one fault of the case.
        std::function<void(TFrameImpoInventarioPar&)> prepara;
        QString atteso;
    };
    // The order matters: "warehouse gone" overwrites the stored warehouse, which would stay wrong
    // for any case placed after it.
    const Caso casi[] = {
        {"no start date", [](TFrameImpoInventarioPar& p) { p.RadioUltimoInvAnaMag_Tipo1->setChecked(true); },
         QStringLiteral("Specificare la data partenza per il calcolo \"Ultimo inventario\"")},
        {"wrong start date",
         [](TFrameImpoInventarioPar& p) {
             p.RadioUltimoInvAnaMag_Tipo1->setChecked(true);
             // Well formed but not a real date, so it gets a different message from an empty
             // field.
             p.EditUltimoInvAnaMag_DataIni->setText(QStringLiteral("31/02/2025"));
         },
         QStringLiteral("Specificare una data partenza valida per il calcolo \"Ultimo inventario\"")},
        {"unload documents without causal",
         [](TFrameImpoInventarioPar& p) { p.CheckUltimoInvAnaMag_IncludiDocRettSca->setChecked(true); },
         QStringLiteral("Per considerare i documenti rettifica scarico nel calcolo \"Ultimo inventario\", è necessario "
                        "specificare la Causale rettifiche decremento")},
        {"load documents without causal",
         [](TFrameImpoInventarioPar& p) { p.CheckUltimoInvAnaMag_IncludiDocRettCar->setChecked(true); },
         QStringLiteral("Per considerare i documenti rettifica carico nel calcolo \"Ultimo inventario\", è necessario "
                        "specificare la Causale rettifiche incremento")},
        {"warehouse gone", [](TFrameImpoInventarioPar&) {},
         QStringLiteral("È obbligatorio specificare un magazzino di riferimento")},
    };
    // A valid warehouse, so that the prepared fault is the only reason for a refusal.
    a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("1"));
    a.tabx(QStringLiteral("UltimoInvAnaMag_Tipo"), QStringLiteral("x"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The label of the case also selects this branch, so renaming it in the table means
        // changing it here too.
        const bool sparito = std::string(c.nome) == "warehouse gone";
        if (sparito) a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("9"));
        // Taken after the seeding above, which may itself add a row.
        const int righe = righeTabx();
        messaggi.clear();
        auto f = finestra();
        TFrameImpoInventarioPar* p = f->FrameImpoInventarioPar1;
        // A type that is no number reads as the first choice.
        EXPECT_TRUE(p->RadioUltimoInvAnaMag_Tipo0->isChecked());
        // Warehouse 1 is the first item, index 0. Warehouse 9 is not in the list, so nothing is
        // selected.
        EXPECT_EQ(p->ComboNrMagazzino->currentIndex(), sparito ? -1 : 0);
        // A valid change made beside the fault. It must not reach TABX, which shows that
        // validation comes before the first write.
        p->EditNomeInv->setText(QStringLiteral("NUOVO"));
        c.prepara(*p);
        f->ButtonOkClick();
        // Exactly one message: validation stops at the first fault. ASSERT is used because the
        // next check indexes the list.
        ASSERT_EQ(messaggi.texts().size(), 1);
        EXPECT_EQ(messaggi.texts()[0], c.atteso);
        EXPECT_EQ(righeTabx(), righe);
        EXPECT_EQ(tabx("NomeInventario"), QString());
    }
    // "Cancel" stores nothing either.
    a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("1"));
    const int righe = righeTabx();
    auto f = finestra();
    f->FrameImpoInventarioPar1->EditNomeInv->setText(QStringLiteral("NUOVO"));
    // The warehouse is valid again, so OK would have stored the name; only the cancel keeps it
    // out.
    f->ButtonCancelClick();
    EXPECT_EQ(righeTabx(), righe);
    EXPECT_EQ(tabx("NomeInventario"), QString());
}

TEST_F(ImpoInventario, LookUpsShowNothingForUnknownOrQuotedCodes)
{
    a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("1"));
    auto f = finestra();
    TFrameImpoInventarioPar* p = f->FrameImpoInventarioPar1;
    p->EditCauRettDec->setText(QStringLiteral("ZZ"));
    // A quote would end the literal early in an SQL text built by joining strings. The look-up
    // must simply find nothing.
    p->EditCliRettDec->setText(QStringLiteral("O'NEIL"));
    // Changing the text starts the timer, which delays the look-up until 400 ms after the change.
    EXPECT_TRUE(p->TimerCauRettDec.isActive());
    EXPECT_EQ(p->TimerCauRettDec.interval(), 400);
    p->DecodificaCausale(p->EditCauRettDec, p->EditDescrCauRettDec);
    p->DecodificaCliente();
    EXPECT_EQ(p->EditDescrCauRettDec->text(), QString());
    EXPECT_EQ(p->MemoCliRettDec->text(), QString());
    f->ButtonOkClick();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    // An unknown causal does not block the save here. The counting window is the one that refuses
    // to work with it.
    EXPECT_EQ(tabx("CausaleRettificheDecremento"), QStringLiteral("ZZ"));
    // Stored with the acute accent, the rule of every stored text.
    EXPECT_EQ(tabx("ClienteRettificheDecremento"), QStringLiteral("O´NEIL"));
}

} // namespace
